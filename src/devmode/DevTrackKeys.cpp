// The development mode's keyframe keys: set, moved and removed in the script's tracks,
// each written back with undo, and the demo loaded again so the new curve plays.
#include "DevSession.h"

#include "DevReport.h"
#include "ModifierFormula.h"

namespace {

std::string failed(const std::string& problem) { return "error: " + problem; }

}  // namespace

double DevSession::beatSeconds() const {
    return player.tempo.given() ? 60.0 / player.tempo.beatsPerMinute : 0;
}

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
    ScriptValueEdit edit;
    std::string problem;
    if (!history.apply(plan, edit, problem)) return failed(problem);
    takeOwnWrite();
    const std::string change = said + " (" + history.path() + ":" + std::to_string(edit.line) + ")";
    devReport(change);
    // Tracks are read at load: the demo loads again, at the time shown.
    seekTo(clock.frameTime(songPosition()));
    return "ok " + change;
}

std::string DevSession::setKey(const std::string& track, double seconds, const std::string& value,
                               const std::string& interpolation) {
    std::string problem;
    if (!tracksWritable(track, problem)) return failed(problem);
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
    return writeKeyChange(plan, "moved key " + track + " " + keyNumberText(from) + " -> " + keyNumberText(to) +
                                    " = " + value);
}
