// The development mode's keyframe keys: set, moved and removed in the script's tracks,
// each written back with undo, and the demo loaded again so the new curve plays.
#include "DevSession.h"

#include "DevReport.h"
#include "ModifierFormula.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Answers start with "error: " on failure and "ok " on success, the forms the control channel and
// devReportFailure receive.
std::string failed(const std::string& problem) {
    return "error: " + problem;
}

// Trims blanks at both ends; a text of blanks only gives "".
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A track's name from an effect's name and a parameter ("veil#2", "a": "veil2_a"), one a
// modifier can read.
std::string trackNameFor(const EffectKey& effect, const std::string& keyword) {
    // The name is never empty, since "_" is always in it: effect "2d" with "x" becomes "2d_x",
    // then "_2d_x" because it started with a digit.
    std::string name = effectName(effect) + "_" + keyword;
    name.erase(std::remove(name.begin(), name.end(), '#'), name.end());
    for (char& character : name) {
        if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
    }
    return std::isdigit(static_cast<unsigned char>(name[0])) ? "_" + name : name;
}

}  // namespace

// At 120 bpm a beat lasts 0.5 s.
double DevSession::beatSeconds() const {
    return player.tempo.given() ? 60.0 / player.tempo.beatsPerMinute : 0;
}

// A track is written only in format 2 scripts and only under a name a modifier can read; the
// problem says which rule failed.
bool DevSession::tracksWritable(const std::string& track, std::string& problem) const {
    if (player.scriptFormat != ScriptFormat::Two) {
        problem = "tracks are read in format 2 scripts only (give the config <param name=\"format\" value=\"2\"/>)";
        return false;
    }
    if (!isFormulaName(track)) {
        problem = "\"" + track + "\" is not a name a modifier can read (letters, digits and _, not first a digit)";
        return false;
    }
    return true;
}

std::string DevSession::writeKeyChange(const ScriptHistory::Plan& plan, const std::string& said) {
    std::vector<ScriptValueEdit> edits;
    std::string problem;
    // The planned edit is written through the history, so undo takes it back as one step.
    if (!history.apply({plan}, loadedAgain, edits, problem)) return failed(problem);
    // Marked as the mode's own write before the seek, so the file watch does not load it a second
    // time.
    takeOwnWrite();
    // The answer names the script's line of the first edit.
    const std::string change = said + " (" + history.path() + ":" + std::to_string(edits.front().line) + ")";
    devReport(change);
    // Tracks are read at load: the demo loads again, at the time shown.
    seekTo(clock.frameTime(songPosition()));
    return "ok " + change;
}

std::string DevSession::setKey(const std::string& track, double seconds, const std::string& value,
                               const std::string& interpolation) {
    std::string problem;
    if (!tracksWritable(track, problem)) return failed(problem);
    // The beat's length goes with the key's place; it is 0 without a bpm.
    const KeyPlace place{track, seconds, beatSeconds()};
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planTrackKey(text, place, value, interpolation, planned, why);
    };
    return writeKeyChange(plan, "key " + track + " " + keyNumberText(seconds) + " = " + value +
                                    (interpolation.empty() ? "" : " " + interpolation));
}

std::string DevSession::removeKey(const std::string& track, double seconds) {
    std::string problem;
    if (!tracksWritable(track, problem)) return failed(problem);
    const KeyPlace place{track, seconds, beatSeconds()};
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planTrackKeyRemoval(text, place, planned, why);
    };
    return writeKeyChange(plan, "unkey " + track + " " + keyNumberText(seconds));
}

std::string DevSession::moveKey(const std::string& track, double from, double to, const std::string& value) {
    std::string problem;
    if (!tracksWritable(track, problem)) return failed(problem);
    const KeyPlace place{track, from, beatSeconds()};
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planTrackKeyMove(text, place, to, value, planned, why);
    };
    return writeKeyChange(
        plan, "moved key " + track + " " + keyNumberText(from) + " -> " + keyNumberText(to) + " = " + value);
}

std::string DevSession::editKey(const KeyEdit& edit) {
    if (edit.remove) return removeKey(edit.track, edit.time);
    // A key not removed is moved to its new time and value; the value goes through keyNumberText
    // as the script writes numbers.
    return moveKey(edit.track, edit.time, edit.toTime, keyNumberText(edit.toValue));
}

std::vector<TrackCurve> DevSession::trackCurves() const {
    std::vector<TrackCurve> curves;
    for (size_t index = 0; index < player.tracks.size(); ++index) {
        // Each track's name and keys, copied for the timeline.
        curves.push_back({player.tracks.at(index).name, player.tracks.at(index).keys});
    }
    return curves;
}

std::optional<ParamValue> DevSession::selectedParamValue(double time) {
    // The whole overlay state is built to find the value, so K keys exactly what the inspector
    // shows; no selected effect, or no such parameter, gives nullopt.
    for (const ParamValue& param : overlayState(time).params) {
        if (param.keyword == selectedParam) return param;
    }
    return std::nullopt;
}

std::string DevSession::keyAtPlayhead() {
    if (!selected || selectedParam.empty()) return failed("K keys the parameter selected in the inspector: click one");
    const double time = clock.frameTime(songPosition());
    const std::optional<ParamValue> param = selectedParamValue(time);
    const std::string name = effectName(*selected) + "." + selectedParam;
    if (!param) return failed(name + " is not shown: select it again");
    // The formula, trimmed, must be exactly a track's name: " veil2_a " reads veil2_a, while
    // "veil2_a*2" names no track and fails.
    const std::string track = trimmed(param->formula);
    if (track.empty() || !player.tracks.find(track)) {
        return failed(name + " reads no track (right-click it: track this parameter)");
    }
    return setKey(track, time, param->value, "");
}

std::string DevSession::trackParam(const std::string& keyword) {
    if (!selected) return failed("select an effect first");
    const double time = clock.frameTime(songPosition());
    // Set before the checks, so K keys this parameter even when tracking it fails.
    selectedParam = keyword;
    const std::optional<ParamValue> param = selectedParamValue(time);
    const std::string name = effectName(*selected) + "." + keyword;
    if (!param) return failed(name + " is not shown: select it again");
    if (!trimmed(param->formula).empty()) {
        return failed(name + " has a modifier already (\"" + param->formula + "\"): it is not replaced");
    }
    char* end = nullptr;
    // The whole value must read as a number: "0.5" is tracked, "0.5x" and "" are not.
    std::strtod(param->value.c_str(), &end);
    if (param->value.empty() || *end != '\0')
        return failed(name + " is \"" + param->value + "\", not a number to track");
    const std::string track = trackNameFor(*selected, keyword);
    std::string problem;
    if (!tracksWritable(track, problem)) return failed(problem);
    const EffectRef target{selected->resourceId, selected->occurrence};
    const KeyPlace place{track, time, beatSeconds()};
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planTrackedParam(text, target, keyword, place, param->value, planned, why);
    };
    return writeKeyChange(
        plan, "tracked " + name + " in track " + track + ": key " + keyNumberText(time) + " = " + param->value);
}

void DevSession::takeParamClicks(const OverlayClicks& clicks) {
    // The selection is taken first, so a parameter clicked and tracked in the same frame is also
    // the one K keys.
    if (clicks.paramSelected) selectedParam = *clicks.paramSelected;
    if (clicks.paramTracked) devReportFailure(trackParam(*clicks.paramTracked));
}
