// The development mode's control commands: what the control channel asks, done on the
// session, each answered with one line.
#include "DevSession.h"

#include "CEffect.h"
#include "CResource.h"
#include "DevReport.h"
#include "ParamTable.h"
#include "ResourceKeyword.h"
#include "Screenshot.h"
#include "XmlScan.h"

#include <cmath>

namespace {

// The frame rate at which `step` and the frame keys move: the rate a capture records at
// unless asked otherwise.
const double stepFrameRate = 60;

std::string failed(const std::string& problem) { return "error: " + problem; }

}  // namespace

void DevSession::readControl() {
    for (const std::string& line : controlChannel.takeLines()) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ControlRequest request;
        std::string problem;
        const std::string answer = parseControlLine(line, request, problem) ? control(request) : failed(problem);
        if (!answer.empty()) devPrintLine(answer);
        if (quitAsked) return;
    }
}

std::string DevSession::control(const ControlRequest& request) {
    switch (request.kind) {
    case ControlRequest::Seek: {
        const double target = clock.seekTarget(request.seconds, 0);
        devReport("seek to " + shownTime(target));
        seekTo(target);
        return "ok seek " + shownTime(target);
    }
    case ControlRequest::Pause:
        if (!clock.isPaused()) togglePause();
        return "ok paused at " + shownTime(clock.frameTime(0));
    case ControlRequest::Play:
        if (clock.isPaused()) togglePause();
        return "ok playing";
    case ControlRequest::Step: return stepFrames(request.frames);
    case ControlRequest::Select: {
        size_t index = 0;
        std::string problem;
        if (!findEffect(request.effect, index, problem)) return failed(problem);
        selected = monitor.keys()[index];
        devReport("selected " + effectName(*selected));
        return "ok selected " + effectName(*selected);
    }
    case ControlRequest::Set: return setValue(request.effect, request.param, request.value);
    case ControlRequest::Key: return setKey(request.track, request.seconds, request.keyValue, request.interpolation);
    case ControlRequest::Unkey: return removeKey(request.track, request.seconds);
    case ControlRequest::Undo: return undoOrRedo(false);
    case ControlRequest::Redo: return undoOrRedo(true);
    case ControlRequest::Screenshot:
        // The demo's picture of the next frame, before anything of the mode's own is drawn.
        if (!pendingScreenshot.empty()) return failed("a screenshot is already being taken");
        pendingScreenshot = request.file;
        redraw = true;
        return "";
    case ControlRequest::Quit:
        quitAsked = true;
        devReport("quit");
        return "ok quit";
    }
    return failed("unknown command");
}

bool DevSession::findEffect(const std::string& name, size_t& index, std::string& problem) const {
    EffectKey key;
    if (!effectKeyNamed(name, key)) {
        problem = "\"" + name + "\" names no effect (write a resource id, or id#N for its Nth effect)";
        return false;
    }
    const std::vector<EffectKey>& keys = monitor.keys();
    for (index = 0; index < keys.size() && index < player.effects.size(); ++index) {
        if (keys[index] == key && player.effects[index]->resource) return true;
    }
    problem = "the timeline plays no effect " + effectName(key);
    return false;
}

std::string DevSession::stepFrames(int frames) {
    if (!clock.isPaused()) togglePause();
    // From the frame nearest the time shown, so that steps land on whole frames.
    const double from = std::round(clock.frameTime(0) * stepFrameRate);
    const double target = clock.seekTarget((from + frames) / stepFrameRate, 0);
    devReport("step " + std::to_string(frames) + (std::abs(frames) == 1 ? " frame" : " frames") + " to " +
              shownTime(target));
    seekTo(target);
    return "ok at " + shownTime(target);
}

std::string DevSession::stepBeats(double beats) {
    if (!player.tempo.given()) return failed("the script gives no \"bpm\": there are no beats to step by");
    if (!clock.isPaused()) togglePause();
    const double beatSeconds = 60.0 / player.tempo.beatsPerMinute;
    const double target = clock.seekTarget((std::round(clock.frameTime(0) / beatSeconds) + beats) * beatSeconds, 0);
    devReport("step " + std::to_string(static_cast<int>(beats)) + (std::abs(beats) == 1 ? " beat" : " beats") + " to " +
              shownTime(target));
    seekTo(target);
    return "ok at " + shownTime(target);
}

std::string DevSession::setValue(const std::string& name, const std::string& param, const std::string& value) {
    size_t index = 0;
    std::string problem;
    if (!findEffect(name, index, problem)) return failed(problem);
    const EffectKey key = monitor.keys()[index];
    CEffect& effect = *player.effects[index];
    const ParamTable& table = effect.resource->params();
    const ParamDecl* declared = table.find(param);
    if (!declared && table.size() > 0) {
        return failed("a resource of type \"" + resourceKeyword(*effect.resource) + "\" has no parameter \"" + param +
                      "\"");
    }
    const EffectRef target{key.resourceId, key.occurrence};
    ScriptValueEdit edit;
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planParamValue(text, target, param, value, planned, why);
    };
    if (!history.apply(plan, edit, problem)) return failed(problem);
    takeOwnWrite();
    const std::string previous =
        edit.added ? (declared && *declared->defaultValue ? declared->defaultValue : "(unset)") : edit.previous;
    const std::string change = effectName(key) + "." + param + " " + previous + " -> " + value + " (" + history.path() +
                               ":" + std::to_string(edit.line) + ")";
    devReport("set " + change);
    if (declared && declared->timing == ParamTiming::Frame) {
        applyLive(effect, param, value);
        return "ok set " + change;
    }
    const double time = clock.frameTime(songPosition());
    devReport(effectName(key) + "." + param + " is read at load: reloaded at " + shownTime(time));
    seekTo(time);
    return "ok set " + change + "; reloaded";
}

void DevSession::applyLive(CEffect& effect, const std::string& param, const std::string& value) {
    // The effect's own value is sent again when it starts; the resource takes it now.
    if (effect.params.count(param)) effect.setResourceAttribute(param, value);
    effect.resource->setParam(param, value);
    redraw = true;
}

void DevSession::applyEdits(const std::vector<ParamEdit>& edits) {
    if (edits.empty() || !selected) return;
    size_t index = 0;
    std::string problem;
    if (!findEffect(effectName(*selected), index, problem)) return devReport(problem);
    CEffect& effect = *player.effects[index];
    for (const ParamEdit& edit : edits) {
        const ParamDecl* declared = effect.resource->params().find(edit.keyword);
        if (edit.final) {
            devReportFailure(setValue(effectName(*selected), edit.keyword, edit.value));
            // A reload made new effects: the rest of this frame's edits are for the old ones.
            if (!declared || declared->timing != ParamTiming::Frame) return;
        } else if (declared && declared->timing == ParamTiming::Frame) {
            applyLive(effect, edit.keyword, edit.value);
        }
    }
}

std::string DevSession::moveEffect(const BarDrag& dragged) {
    size_t index = 0;
    std::string problem;
    if (!findEffect(effectName(dragged.key), index, problem)) return failed(problem);
    const CEffect& effect = *player.effects[index];
    const BarTiming timing{effect.startTime, effect.length, effect.layer, effect.fadeIn, effect.fadeOut};
    const double beat = dragged.free || !player.tempo.given() ? 0 : 60.0 / player.tempo.beatsPerMinute;
    const std::vector<TimingChange> changes = dragChanges(timing, dragged.part, dragged.seconds, dragged.layer, beat);
    if (changes.empty()) return "ok unchanged";
    const EffectRef target{dragged.key.resourceId, dragged.key.occurrence};
    std::string said;
    for (const TimingChange& change : changes) {
        ScriptValueEdit edit;
        const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
            return planEffectAttribute(text, target, change.attribute, change.value, planned, why);
        };
        if (!history.apply(plan, edit, problem)) return failed(problem);
        said += (said.empty() ? "" : ", ") + change.attribute + " " + (edit.added ? "(unset)" : edit.previous) +
                " -> " + change.value + " (" + history.path() + ":" + std::to_string(edit.line) + ")";
    }
    takeOwnWrite();
    devReport("moved " + effectName(dragged.key) + ": " + said);
    // Times and layers are the loader's: the demo loads again, at the time shown.
    seekTo(clock.frameTime(songPosition()));
    return "ok moved " + effectName(dragged.key) + ": " + said;
}

std::string DevSession::undoOrRedo(bool redo) {
    TextChange change;
    std::string problem;
    if (!(redo ? history.redo(change, problem) : history.undo(change, problem))) return failed(problem);
    takeOwnWrite();
    const std::string where = history.path() + ":" + std::to_string(lineAt(history.writtenText(), change.offset));
    const double time = clock.frameTime(songPosition());
    devReport(std::string(redo ? "redo" : "undo") + " (" + where + "): reloaded at " + shownTime(time));
    seekTo(time);
    return std::string(redo ? "ok redo " : "ok undo ") + where;
}

void DevSession::takeOwnWrite() {
    loads.adoptScriptOnDisk();
    watch.accept(history.path());
    showProblems(loads.playingProblems());
}

void DevSession::writePendingScreenshot() {
    FramePixels frame;
    readFrame(player.render, frame);
    std::string problem;
    const std::string path = pendingScreenshot;
    pendingScreenshot.clear();
    if (!writeScreenshot(frame, path, problem)) {
        devPrintLine(failed(problem));
        return;
    }
    devReport("screenshot " + path);
    devPrintLine("ok screenshot " + path + " " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
}
