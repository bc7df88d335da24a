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

std::string failed(const std::string& problem) {
    // Every refusal sent over the channel starts with "error: ", as the --control help promises.
    return "error: " + problem;
}

}  // namespace

void DevSession::readControl() {
    for (const std::string& line : controlChannel.takeLines()) {
        // Lines that are blank or hold only spaces and tabs are skipped and get no answer.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ControlRequest request;
        std::string problem;
        const std::string answer = parseControlLine(line, request, problem) ? control(request) : failed(problem);
        // An empty answer, which a screenshot request gives, prints nothing now;
        // writePendingScreenshot answers once the picture is written.
        if (!answer.empty()) devPrintLine(answer);
        // Lines after a quit in the same batch are dropped unanswered.
        if (quitAsked) return;
    }
}

std::string DevSession::control(const ControlRequest& request) {
    switch (request.kind) {
    case ControlRequest::Seek: {
        // With 0 seconds, seekTarget only clamps: on a 30-second song, "seek 999" goes to 30.
        const double target = clock.seekTarget(request.seconds, 0);
        devReport("seek to " + shownTime(target));
        seekTo(target);
        return "ok seek " + shownTime(target);
    }
    case ControlRequest::Pause:
        if (!clock.isPaused()) togglePause();
        // While paused, frameTime ignores its argument, so 0 stands for no song position.
        return "ok paused at " + shownTime(clock.frameTime(0));
    case ControlRequest::Play:
        if (clock.isPaused()) togglePause();
        return "ok playing";
    case ControlRequest::Step: return stepFrames(request.frames);
    case ControlRequest::Select: {
        size_t index = 0;
        std::string problem;
        if (!findEffect(request.effect, index, problem)) return failed(problem);
        // findEffect leaves `index` at the match, which indexes both monitor.keys() and
        // player.effects.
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
        // Only one screenshot waits at a time. The request is answered once the next frame's
        // picture has been written, so nothing is returned now.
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
    // The name is first read as an effect key, then looked up among the timeline's keys. The
    // search stops at the shorter of the keys and the player's effects and passes over an effect
    // without a resource.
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
    // Without a tempo there is no beat length, so nothing moves.
    if (!player.tempo.given()) return failed("the script gives no \"bpm\": there are no beats to step by");
    if (!clock.isPaused()) togglePause();
    const double beatSeconds = 60.0 / player.tempo.beatsPerMinute;
    // The shown time is rounded to the nearest beat before stepping. At 120 bpm a beat is 0.5 s:
    // 1.3 s is beat 2.6, rounded to 3, and one beat on lands at 4 × 0.5 = 2.0 s.
    const double target = clock.seekTarget((std::round(clock.frameTime(0) / beatSeconds) + beats) * beatSeconds, 0);
    devReport("step " + std::to_string(static_cast<int>(beats)) + (std::abs(beats) == 1 ? " beat" : " beats") + " to " +
              shownTime(target));
    seekTo(target);
    return "ok at " + shownTime(target);
}

std::string DevSession::setValue(const std::string& name, const std::string& param, const std::string& value) {
    // A single edit, marked final, so it is written at once.
    return setValues(name, {{param, value, true}});
}

std::string DevSession::setValues(const std::string& name, const std::vector<ParamEdit>& values) {
    size_t index = 0;
    std::string problem;
    if (!findEffect(name, index, problem)) return failed(problem);
    const EffectKey key = monitor.keys()[index];
    const CEffect& effect = *player.effects[index];
    const ParamTable& table = effect.resource->params();
    const EffectRef target{key.resourceId, key.occurrence};
    std::vector<ScriptHistory::Plan> plans;
    for (const ParamEdit& edit : values) {
        // A type whose table is empty accepts any keyword. Otherwise one unknown keyword refuses
        // the whole set before anything is written.
        if (!table.find(edit.keyword) && table.size() > 0) {
            return failed("a resource of type \"" + resourceKeyword(*effect.resource) + "\" has no parameter \"" +
                          edit.keyword + "\"");
        }
        // The plans hold `target` and the edit by reference. They are called only inside
        // history.apply below, while `target` and `values` are still alive.
        plans.push_back([&target, &edit](const std::string& text, ScriptValueEdit& planned, std::string& why) {
            return planParamValue(text, target, edit.keyword, edit.value, planned, why);
        });
    }
    // What the demo had before: the value replaced, or the type's default where none was written ("" for none).
    const auto valueBefore = [&](size_t at, const ScriptValueEdit& edit) -> std::string {
        const ParamDecl* declared = table.find(values[at].keyword);
        return edit.added ? (declared ? declared->defaultValue : "") : edit.previous;
    };
    const auto readEveryFrame = [&](const std::string& keyword) {
        const ParamDecl* declared = table.find(keyword);
        return declared && declared->timing == ParamTiming::Frame;
    };
    // Turns the planned edits into the live step that history keeps for undo and redo. A single
    // value read at load, or one with nothing to go back to, marks the whole step as needing a
    // reload.
    const auto describe = [&](const std::vector<ScriptValueEdit>& edits) {
        LiveStep step;
        for (size_t at = 0; at < edits.size(); ++at) {
            const std::string before = valueBefore(at, edits[at]);
            // A value read at load, or one with no value to go back to, needs the demo loaded again.
            if (!readEveryFrame(values[at].keyword) || before.empty()) step.reload = true;
            step.values.push_back({key, values[at].keyword, before, values[at].value});
        }
        return step;
    };
    std::vector<ScriptValueEdit> edits;
    if (!history.apply(plans, describe, edits, problem)) return failed(problem);
    // Runs before anything is reported or applied, so the loads, the watcher and the problems
    // shown agree with the file just written.
    takeOwnWrite();
    std::string said;
    std::string readAtLoad;
    for (size_t at = 0; at < edits.size(); ++at) {
        const std::string name = effectName(key) + "." + values[at].keyword;
        const std::string before = valueBefore(at, edits[at]);
        const std::string change = name + " " + (before.empty() ? "(unset)" : before) + " -> " + values[at].value +
                                   " (" + history.path() + ":" + std::to_string(edits[at].line) + ")";
        devReport("set " + change);
        said += (said.empty() ? "" : ", ") + change;
        // Only the first value read at load is named in the report; one reload covers them all.
        if (readAtLoad.empty() && !readEveryFrame(values[at].keyword)) readAtLoad = name;
    }
    if (!readAtLoad.empty()) {
        // The reload goes through a seek to the frame shown now, so the demo starts afresh at the
        // same song time.
        const double time = clock.frameTime(songPosition());
        devReport(readAtLoad + " is read at load: reloaded at " + shownTime(time));
        seekTo(time);
        return "ok set " + said + "; reloaded";
    }
    // When every value is read each frame, each goes straight into the running effect and nothing
    // reloads.
    for (const ParamEdit& edit : values) applyLive(*player.effects[index], edit.keyword, edit.value);
    return "ok set " + said;
}

void DevSession::applyLive(CEffect& effect, const std::string& param, const std::string& value) {
    // The effect's own value is sent again when it starts; the resource takes it now.
    if (effect.params.count(param)) effect.setResourceAttribute(param, value);
    effect.resource->setParam(param, value);
    redraw = true;
}

void DevSession::applyEdits(const std::vector<ParamEdit>& edits) {
    // Nothing happens when there are no edits or no selection.
    if (edits.empty() || !selected) return;
    size_t index = 0;
    std::string problem;
    // devReport is used for its report only; the method then simply leaves.
    if (!findEffect(effectName(*selected), index, problem)) return devReport(problem);
    CEffect& effect = *player.effects[index];
    std::vector<ParamEdit> kept;
    for (const ParamEdit& edit : edits) {
        const ParamDecl* declared = effect.resource->params().find(edit.keyword);
        // Final edits are gathered and written to the script together. Edits still in progress
        // only change the running effect, and only for parameters read every frame; the others
        // wait for their final edit.
        if (edit.final) {
            kept.push_back(edit);
        } else if (declared && declared->timing == ParamTiming::Frame) {
            applyLive(effect, edit.keyword, edit.value);
        }
    }
    // The values let go together (a colour's components) are one change, undone as one.
    if (!kept.empty()) devReportFailure(setValues(effectName(*selected), kept));
}

std::string DevSession::moveEffect(const BarDrag& dragged) {
    size_t index = 0;
    std::string problem;
    if (!findEffect(effectName(dragged.key), index, problem)) return failed(problem);
    const CEffect& effect = *player.effects[index];
    const BarTiming timing{effect.startTime, effect.length, effect.layer, effect.fadeIn, effect.fadeOut};
    // A free drag, or a script without bpm, passes a beat of 0 to dragChanges; otherwise the
    // beat's length is passed, e.g. 0.5 s at 120 bpm.
    const double beat = dragged.free || !player.tempo.given() ? 0 : 60.0 / player.tempo.beatsPerMinute;
    const std::vector<TimingChange> changes = dragChanges(timing, dragged.part, dragged.seconds, dragged.layer, beat);
    // When the drag changes nothing, nothing is written and nothing reloads.
    if (changes.empty()) return "ok unchanged";
    const EffectRef target{dragged.key.resourceId, dragged.key.occurrence};
    std::vector<ScriptHistory::Plan> plans;
    for (const TimingChange& change : changes) {
        plans.push_back([&target, &change](const std::string& text, ScriptValueEdit& planned, std::string& why) {
            return planEffectAttribute(text, target, change.attribute, change.value, planned, why);
        });
    }
    // Times and layers are the loader's: the demo loads again.
    std::vector<ScriptValueEdit> edits;
    if (!history.apply(plans, loadedAgain, edits, problem)) return failed(problem);
    takeOwnWrite();
    std::string said;
    for (size_t at = 0; at < edits.size(); ++at) {
        // An attribute that was not written before shows as "(unset)", with the script line each
        // change landed on.
        said += (said.empty() ? "" : ", ") + changes[at].attribute + " " +
                (edits[at].added ? "(unset)" : edits[at].previous) + " -> " + changes[at].value + " (" +
                history.path() + ":" + std::to_string(edits[at].line) + ")";
    }
    devReport("moved " + effectName(dragged.key) + ": " + said);
    // Times and layers take effect only through a reload, made at the frame shown now.
    seekTo(clock.frameTime(songPosition()));
    return "ok moved " + effectName(dragged.key) + ": " + said;
}

std::string DevSession::undoOrRedo(bool redo) {
    TextChange change;
    LiveStep step;
    std::string problem;
    // A failed undo or redo writes nothing and reloads nothing.
    if (!(redo ? history.redo(change, step, problem) : history.undo(change, step, problem))) return failed(problem);
    takeOwnWrite();
    const std::string said = std::string(redo ? "redo " : "undo ") + history.path() + ":" +
                             std::to_string(lineAt(history.writtenText(), change.offset));
    // A step that can be taken live is applied without a reload; otherwise the demo is reloaded at
    // the frame shown now.
    if (takeLive(step, redo)) {
        devReport(said);
        return "ok " + said;
    }
    const double time = clock.frameTime(songPosition());
    devReport(said + ": reloaded at " + shownTime(time));
    seekTo(time);
    return "ok " + said + "; reloaded";
}

bool DevSession::takeLive(const LiveStep& step, bool made) {
    // A step marked as needing a reload is never applied live.
    if (step.reload) return false;
    std::vector<size_t> indices;
    // Every effect is looked up before any value is applied, so a missing one leaves nothing half
    // applied and sends the caller to a reload.
    for (const LiveValue& value : step.values) {
        size_t index = 0;
        std::string problem;
        if (!findEffect(effectName(value.effect), index, problem)) return false;
        indices.push_back(index);
    }
    for (size_t at = 0; at < indices.size(); ++at) {
        const LiveValue& value = step.values[at];
        // `made` chooses the value after the change, for a redo, or the value before it, for an
        // undo.
        applyLive(*player.effects[indices[at]], value.param, made ? value.after : value.before);
    }
    return true;
}

void DevSession::takeOwnWrite() {
    // The playing version now counts as the text on disk. The watcher is told about the write to
    // the script, and the problems are shown again for the new text.
    loads.adoptScriptOnDisk();
    watch.accept(history.path());
    showProblems(loads.playingProblems());
}

void DevSession::writePendingScreenshot() {
    FramePixels frame;
    readFrame(player.render, frame);
    std::string problem;
    // The path is copied and the request cleared before writing, so a failed write also frees the
    // way for a new request.
    const std::string path = pendingScreenshot;
    pendingScreenshot.clear();
    if (!writeScreenshot(frame, path, problem)) {
        devPrintLine(failed(problem));
        return;
    }
    devReport("screenshot " + path);
    // The answer gives the path and the size of the frame that was read.
    devPrintLine("ok screenshot " + path + " " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
}
