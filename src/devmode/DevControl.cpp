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
#include <iostream>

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
        if (!answer.empty()) std::cout << answer << std::endl;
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
        case ControlRequest::Set: return setValue(request);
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

std::string DevSession::setValue(const ControlRequest& request) {
    size_t index = 0;
    std::string problem;
    if (!findEffect(request.effect, index, problem)) return failed(problem);
    const EffectKey key = monitor.keys()[index];
    CEffect& effect = *player.effects[index];
    const ParamTable& table = effect.resource->params();
    const ParamDecl* declared = table.find(request.param);
    if (!declared && table.size() > 0) {
        return failed("a resource of type \"" + resourceKeyword(*effect.resource) + "\" has no parameter \"" +
                      request.param + "\"");
    }
    const EffectRef target{key.resourceId, key.occurrence};
    ScriptValueEdit edit;
    const auto plan = [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
        return planParamValue(text, target, request.param, request.value, planned, why);
    };
    if (!history.apply(plan, edit, problem)) return failed(problem);
    takeOwnWrite();
    const std::string previous =
        edit.added ? (declared && *declared->defaultValue ? declared->defaultValue : "(unset)") : edit.previous;
    const std::string change = effectName(key) + "." + request.param + " " + previous + " -> " + request.value + " (" +
                               history.path() + ":" + std::to_string(edit.line) + ")";
    devReport("set " + change);
    if (declared && declared->timing == ParamTiming::Frame) {
        // Read at every play: the live resource takes it on the next frame, no reload.
        if (effect.params.count(request.param)) effect.setResourceAttribute(request.param, request.value);
        effect.resource->setParam(request.param, request.value);
        redraw = true;
        return "ok set " + change;
    }
    const double time = clock.frameTime(songPosition());
    devReport(effectName(key) + "." + request.param + " is read at load: reloaded at " + shownTime(time));
    seekTo(time);
    return "ok set " + change + "; reloaded";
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
}

void DevSession::writePendingScreenshot() {
    FramePixels frame;
    readFrame(player.render, frame);
    std::string problem;
    const std::string path = pendingScreenshot;
    pendingScreenshot.clear();
    if (!writeScreenshot(frame, path, problem)) {
        std::cout << failed(problem) << std::endl;
        return;
    }
    devReport("screenshot " + path);
    std::cout << "ok screenshot " << path << " " << frame.width << "x" << frame.height << std::endl;
}
