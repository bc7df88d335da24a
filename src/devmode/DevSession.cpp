/*
 * Runs the development mode: start loads the script, opens the control channel and the panels'
 * back end and starts the song, then frame runs once per frame until it returns false. Each frame
 * reads the window's keys and the control commands, looks at the watched files and reloads what
 * changed, handles the loop and the song's end, draws the demo offscreen, lays out the editor
 * around it and presents. Seeks, reloads and mute or solo changes all pass through afterLoad and
 * then resumeAt. The redraw flag, set by loads and pauses and cleared by drawDemo, decides whether
 * a paused song gets a new picture.
 */
#include "DevSession.h"

#include "CEffect.h"
#include "CResource.h"
#include "DeclaredBlendings.h"
#include "DecodedPictureCache.h"
#include "DemoFolderEntry.h"
#include "DevReport.h"
#include "FadeOutline.h"
#include "ResourceKeyword.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

namespace {

// A relative path: it names the right file only once runDev has made the demo folder the working
// directory.
const char* const scriptPath = "data/script.xml";

// How often the watched files are looked at: with the settling time, a saved change
// shows within a fifth of a second plus the load.
const double lookInterval = 0.05;
// A paused song shows the same picture: no need to draw it more often than this.
const std::chrono::milliseconds pausedFrameRest(10);

// Seconds on the monotonic clock, which paces the file looks; changes to the wall clock do not
// move it.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Nanoseconds of the wall clock, the clock the save times are given in, so a reload can say how
// long after the save its first frame came.
int64_t realTimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The demo's own options as the editor needs them: no load pause, and its printed output goes to
// the log.
DemoOptions devDemoOptions(const DevOptions& options) {
    DemoOptions demoOptions;
    demoOptions.loadPause = 0;
    demoOptions.printedOutputToLog = true;
    // The editor draws the demo at its own size, whatever the window's size.
    demoOptions.offscreen = true;
    demoOptions.offscreenWidth = options.pictureWidth;
    demoOptions.offscreenHeight = options.pictureHeight;
    return demoOptions;
}

// Position and size become two corners: left 10, top 20, width 100, height 50 gives (10, 20, 110,
// 70).
ScreenRect screenRect(const PixelRect& rect) {
    return {float(rect.left), float(rect.top), float(rect.left + rect.width), float(rect.top + rect.height)};
}

}  // namespace

// Members start in their declared order, so player exists before loads is handed it and switches
// before monitor, which reads the mute and solo switches of the effects it tracks.
DevSession::DevSession(const DevOptions& options)
    : options(options),
      player(-1, -1, devDemoOptions(options)),
      loads(player, scriptPath, options.checkScript, options.scriptRules),
      monitor(switches),
      history(scriptPath) {
    // Every reload loads the pictures again: those unchanged on disk come from memory.
    keepDecodedPictures(true);
}

// The back end is stopped here, before any member goes, and decoded pictures stop being kept,
// undoing the constructor.
DevSession::~DevSession() {
    backend.stop();
    keepDecodedPictures(false);
}

bool DevSession::start() {
    std::string problem;
    // An empty control path means no channel; one that cannot be opened ends the start before
    // anything loads.
    if (!options.controlPath.empty() && !controlChannel.openPath(options.controlPath, problem)) {
        devReport("the control channel cannot be read: " + problem);
        return false;
    }
    controlChannel.openStandardInputUnlessTerminal();
    // During the first load a stop signal can cut the load short; a failed first load ends the
    // session.
    player.options.interrupt = &interrupt;
    if (!loads.loadFirst()) {
        if (interrupted()) devReport("interrupted: the session ends");
        return false;
    }
    // From now on a load happens under a playing demo, whose picture stays, and a stop signal
    // ends the session at the next frame instead of half-loading a version.
    player.options.showLoader = false;
    player.options.interrupt = nullptr;
    player.render.window.queueInput();
    if (!backend.start(player.render.window)) devReport("the panels cannot start: F1 does nothing");
    // The panels show only when asked for and when the back end really started.
    panelsVisible = options.panels && backend.isStarted();
    sizeEditorWindow();
    afterLoad();
    showProblems(loads.playingProblems());
    // Stamped before they were read: a file saved while the demo first loaded is reloaded.
    watch.watch(loads.namedFiles(), loads.namedStamps());
    // The script's "time_start" starts at its whole seconds, as in the player.
    const double from = options.start >= 0 ? options.start : std::floor(player.timeStart);
    player.startSongAt(from);
    clock.moveTo(from);
    devReport("playing data/script.xml from " + shownTime(from) +
              ": Space pauses, Left/Right seek, F1 shows or hides the panels, Escape quits");
    lastFrameEnd = std::chrono::steady_clock::now();
    return true;
}

// The order matters: input and control commands first, so a quit ends the frame before any
// drawing, then the file look, the loop and the song's end, and only then the picture for the time
// that results.
bool DevSession::frame() {
    if (interrupt.requested()) {
        devReport("interrupted: the session ends");
        return false;
    }
    if (!player.render.isRunning()) return false;
    handleInput();
    readControl();
    if (quitAsked) return false;
    const double now = steadySeconds();
    // At most one look every 0.05 s: a frame at 1.00 s looks, the next look comes no earlier than
    // 1.05 s.
    if (now >= nextLook) {
        nextLook = now + lookInterval;
        if (watch.look(now)) reloadChanged();
    }
    double position = songPosition();
    // After a loop restart the position is read again, so this frame draws the new time rather
    // than the one past the loop's end.
    if (const std::optional<double> restart = clock.loopRestart(position)) {
        devReport("loop back to " + shownTime(*restart));
        seekTo(*restart);
        position = songPosition();
    }
    // Checked only while playing, so the end pauses the song once and is not reported again every
    // frame.
    if (!clock.isPaused() && clock.reachedEnd(position)) {
        player.music.pause();
        clock.pause(position);
        redraw = true;
        devReport("end of the song: paused at " + shownTime(clock.frameTime(position)));
    }
    const double time = clock.frameTime(position);
    drawDemo(time);
    // The screenshot is written after the demo's picture is drawn and before the panels are drawn
    // over the window.
    if (!pendingScreenshot.empty()) writePendingScreenshot();
    showEditor(time);
    presenter->present(player.render);
    viewport.resume();
    lastShownTime = time;
    noteFrameTime();
    // Reported only after the first frame of the new version was presented, so the time since the
    // save includes that frame.
    if (reloadSeconds) {
        std::string line = "reloaded in " + shownTime(*reloadSeconds);
        if (reloadSavedNs > 0)
            line += "; first frame " + shownTime((realTimeNs() - reloadSavedNs) * 1e-9) + " after the save";
        devReport(line);
        ++shownReloads;
        lastLoad = *reloadSeconds;
        reloadSeconds.reset();
    }
    // Rest only when nothing new was drawn; a load or seek this frame sets redraw again and skips
    // the rest.
    if (clock.isPaused() && !redraw) std::this_thread::sleep_for(pausedFrameRest);
    return true;
}

void DevSession::handleInput() {
    CWindow::InputEvent event;
    // Every queued event is handled in one frame, in the order it came.
    while (player.render.window.nextInput(event)) {
        // What is typed into a field of the inspector is no command.
        if (backend.isStarted() && panelsVisible && ImGui::GetIO().WantTextInput) continue;
        apply(actionFor(event));
    }
}

void DevSession::apply(const DevAction& action) {
    // The time shown is read once, before the command changes it, so marks, seeks and loop checks
    // all refer to the same moment.
    const double now = clock.frameTime(songPosition());
    switch (action.command) {
    case DevCommand::None: break;
    case DevCommand::TogglePause: togglePause(); break;
    case DevCommand::Seek:
    case DevCommand::SeekToStart: {
        const double target = action.command == DevCommand::Seek ? clock.seekTarget(now, action.seconds) : 0;
        devReport("seek to " + shownTime(target));
        seekTo(target);
        break;
    }
    case DevCommand::MarkLoopIn:
        clock.markLoopIn(loopMarkTime(now));
        devReport("loop start at " + shownTime(loopMarkTime(now)));
        break;
    case DevCommand::MarkLoopOut:
        clock.markLoopOut(loopMarkTime(now));
        devReport("loop end at " + shownTime(loopMarkTime(now)));
        break;
    case DevCommand::ToggleLoop:
        if (clock.toggleLoop()) {
            const LoopRange range = *clock.loopRange();
            devReport("loop " + shownTime(range.start) + " - " + shownTime(range.end) + " on");
            // Looping starts in the range, not after a wait for its end.
            if (now < range.start || now >= range.end) seekTo(range.start);
        } else {
            devReport(clock.loopRange() ? "loop off" : "no loop: mark its start with [ and its end with ]");
        }
        break;
    case DevCommand::Reload:
        devReport("reload");
        reloadChanged();
        break;
    // The action's seconds hold a count of frames here: -1.0 steps one frame back.
    case DevCommand::StepFrames: stepFrames(static_cast<int>(action.seconds)); break;
    case DevCommand::StepBeats: devReportFailure(stepBeats(action.seconds)); break;
    case DevCommand::Undo:
    case DevCommand::Redo: devReportFailure(undoOrRedo(action.command == DevCommand::Redo)); break;
    case DevCommand::SetKey: devReportFailure(keyAtPlayhead()); break;
    case DevCommand::DeleteKey:
        if (const std::optional<KeyEdit>& key = timeline.trackCurves().keyUnderMouse()) devReportFailure(editKey(*key));
        break;
    case DevCommand::TogglePanels:
        if (backend.isStarted()) panelsVisible = !panelsVisible;
        devReport(panelsVisible ? "panels shown" : "panels hidden");
        break;
    }
}

// Snapped to the nearest beat of the script's bpm, then held inside the song: a snapped 181 s in a
// song of 180.5 s marks 180.5. With Alt held the unsnapped time is used as it is.
double DevSession::loopMarkTime(double time) const {
    GLFWwindow* window = player.render.window.handle();
    const bool alt = window && (glfwGetKey(window, GLFW_KEY_LEFT_ALT) == GLFW_PRESS ||
                                glfwGetKey(window, GLFW_KEY_RIGHT_ALT) == GLFW_PRESS);
    const double beatSeconds = player.tempo.given() ? 60.0 / player.tempo.beatsPerMinute : 0;
    const double snapped = snappedToBeat(time, beatSeconds);
    if (alt) return time;
    return clock.songLength() > 0 ? std::min(snapped, clock.songLength()) : snapped;
}

// Pausing holds the clock at the music's position and asks for one more picture; resuming either
// plays the music on or, when the clock resumes somewhere else than the held time, starts a fresh
// demo there.
void DevSession::togglePause() {
    if (!clock.isPaused()) {
        // The song stops first and the picture holds where it stopped, so resuming goes on
        // from exactly the time shown.
        player.music.pause();
        clock.pause(songPosition());
        redraw = true;
        devReport("paused at " + shownTime(clock.frameTime(0)));
        return;
    }
    const double held = clock.frameTime(0);
    const double from = clock.resume();
    devReport("playing from " + shownTime(from));
    if (from != held) {
        seekTo(from);
    } else {
        player.music.playMP3();
    }
}

void DevSession::seekTo(double time) {
    // The demo is reset to the playing version; even when the reset fails, the clock and music are
    // moved to the time.
    if (!loads.reset()) devReport("the last good version no longer loads: nothing plays until the script loads");
    afterLoad();
    resumeAt(time);
}

// The stamps are taken before the load, so a file saved while it loads keeps a different stamp and
// is loaded again at the next look. The time shown is also read first, and the song resumes there
// only when a new version replaced the playing one.
void DevSession::reloadChanged() {
    const FileStamps before = watch.stampsNow();
    const int64_t savedNs = watch.newestChange();
    const double time = clock.frameTime(songPosition());
    const LoadOutcome outcome = loads.loadChanged();
    showProblems(outcome.problems);
    if (outcome.reloaded) {
        afterLoad();
        resumeAt(time);
    }
    watch.watch(loads.namedFiles(), before);
    if (outcome.loaded) {
        reloadSeconds = outcome.seconds;
        reloadSavedNs = savedNs;
    } else {
        devReport("the script does not load: the last good version plays on");
    }
}

// Problems are compared by text alone: the same texts with other hints are not said again.
void DevSession::showProblems(std::vector<ReloadProblem> found) {
    const auto same = [](const ReloadProblem& one, const ReloadProblem& other) { return one.text == other.text; };
    // Said when the list changes, not again for every save that leaves it as it was.
    const bool changed = !std::equal(found.begin(), found.end(), shownProblems.begin(), shownProblems.end(), same);
    // Emptied is worked out before the list is replaced: from two problems to none says "no
    // problems left".
    const bool emptied = found.empty() && !shownProblems.empty();
    shownProblems = std::move(found);
    if (!changed) return;
    for (const ReloadProblem& problem : shownProblems) {
        devReport(problem.hint.empty() ? problem.text : problem.text + " (" + problem.hint + ")");
    }
    if (emptied) devReport(std::string(scriptPath) + ": no problems left");
}

void DevSession::afterLoad() {
    // Counts every load, first ones, seeks and reloads alike, since all of them end here.
    ++loadCount;
    viewport.follow();
    monitor.track(player.effects);
    std::set<std::string> resourceIds;
    for (const auto& resource : player.resources) resourceIds.insert(resource->getId());
    std::vector<DroppedEffect> nowDropped = droppedEffects(loads.playingText(), resourceIds);
    // Said once for each version of the script, not again at every seek; where the check's
    // rules run, their problem says it with its column and a likely id instead.
    const auto sameEffect = [](const DroppedEffect& one, const DroppedEffect& other) {
        return one.line == other.line && one.resourceId == other.resourceId;
    };
    const bool saidByRules = static_cast<bool>(options.scriptRules);
    // With the rules running the warnings are left to them, but the dropped list is still kept for
    // the timeline.
    if (!saidByRules && !std::equal(nowDropped.begin(), nowDropped.end(), dropped.begin(), dropped.end(), sameEffect)) {
        for (const DroppedEffect& effect : nowDropped) {
            devReport(std::string(scriptPath) + ":" + std::to_string(effect.line) + ": warning: " + effect.reason);
        }
    }
    dropped = std::move(nowDropped);
    blendingNames = declaredBlendings(loads.playingText());
    clock.setSongLength(player.music.getLengthSeconds());
    const CMusic::Samples song = player.music.getSamples();
    // The band curves are worked out again only when the decoded samples differ in address or
    // frame count, so a seek over the same song keeps them.
    if (song.data != bandCurvesSong.data || song.frames != bandCurvesSong.frames) {
        bandCurves = songBandCurves(player.music);
        bandCurvesSong = song;
    }
    redraw = true;
}

void DevSession::resumeAt(double time) {
    const double length = player.music.getLengthSeconds();
    // A time past the song's end is held at its length; a length of 0 leaves the time as given.
    if (length > 0 && time > length) time = length;
    clock.moveTo(time);
    // A paused song only moves its position: the music stays silent until resumed.
    if (clock.isPaused()) {
        player.music.setPosition(time);
    } else {
        player.startSongAt(time);
    }
}

double DevSession::songPosition() {
    return player.music.getSeconds();
}

void DevSession::drawDemo(double time) {
    // Drawing the same song time again is not the same picture for every effect (feedback
    // blurs and particles move on with every frame drawn): a paused picture is drawn once
    // and stays in the offscreen target until something changes it.
    if (clock.isPaused() && !redraw) return;
    monitor.beginFrame(panelsVisible);
    player.renderFrame(static_cast<float>(time), &monitor);
    // Cleared only after a picture was drawn, so a paused song draws once per change.
    redraw = false;
}

void DevSession::sizeEditorWindow() {
    int screenWidth = 0;
    int screenHeight = 0;
    player.render.window.screenSize(screenWidth, screenHeight);
    int width = 0;
    int height = 0;
    // The window's size comes from the picture's size and the screen's.
    editorWindowSize(player.render.getWidth(), player.render.getHeight(), screenWidth, screenHeight, width, height);
    glfwSetWindowSize(player.render.window.handle(), width, height);
}

void DevSession::showEditor(double time) {
    int windowWidth = 0;
    int windowHeight = 0;
    // The layout uses the framebuffer's pixels, which can differ from the window's size on scaled
    // screens.
    glfwGetFramebufferSize(player.render.window.handle(), &windowWidth, &windowHeight);
    const EditorLayout layout =
        layoutEditor(windowWidth, windowHeight, player.render.getWidth(), player.render.getHeight(), panelsVisible);
    shownPicture = layout.picture;
    // When the viewport shows nothing, neither the picture's place nor the panels get drawn this
    // frame.
    if (!viewport.show(player.render.getWidth(), player.render.getHeight(), layout.picture, windowHeight)) return;
    if (!panelsVisible) return;
    // The panels share one frame of the back end.
    backend.beginFrame();
    const TimelineClicks clicks = timeline.draw(timelineState(time), screenRect(layout.timeline));
    OverlayState inspected = overlayState(time);
    inspected.panel = screenRect(layout.inspector);
    const OverlayClicks inspectorClicks = content.draw(inspected);
    backend.endFrame();
    // Clicks are acted on after the back end's frame ends, so edits, reloads and seeks never
    // happen inside it.
    takeInspectorClicks(inspectorClicks);
    if (clicks.selected) {
        selected = clicks.selected;
        devReport("selected " + effectName(*selected));
    }
    if (clicks.dragged) devReportFailure(moveEffect(*clicks.dragged));
    if (clicks.keyEdit) devReportFailure(editKey(*clicks.keyEdit));
    if (clicks.seek) {
        // Every frame of a drag draws the time under the mouse afresh, as a seek does.
        seekTo(*clicks.seek);
        // A click or drag on the timeline leaves the song paused at the time clicked.
        if (!clock.isPaused()) togglePause();
    }
}

TimelineState DevSession::timelineState(double time) const {
    TimelineState state;
    state.songTime = time;
    state.songLength = clock.songLength();
    state.loop = clock.loopRange();
    state.beatSeconds = player.tempo.given() ? 60.0 / player.tempo.beatsPerMinute : 0;
    state.dropped = dropped;
    state.tracks = trackCurves();
    state.bands = &bandCurves;
    const std::vector<EffectKey>& keys = monitor.keys();
    // Effects and monitor keys are paired by index, up to the shorter list.
    for (size_t i = 0; i < player.effects.size() && i < keys.size(); ++i) {
        const CEffect& effect = *player.effects[i];
        TimelineBar bar;
        bar.key = keys[i];
        bar.type = effect.resource ? resourceKeyword(*effect.resource) : "";
        bar.layer = effect.layer;
        bar.start = effect.startTime;
        bar.length = effect.length;
        bar.fadeIn = effect.fadeIn;
        bar.fadeOut = effect.fadeOut;
        bar.format = effect.getScriptFormat();
        // An effect without a resource counts as showing its fades.
        bar.fadesSeen = !effect.resource || fadesReachDrawing(*effect.resource);
        bar.selected = selected && *selected == keys[i];
        state.bars.push_back(bar);
    }
    return state;
}

void DevSession::takeInspectorClicks(const OverlayClicks& clicks) {
    applyEdits(clicks.edits);
    takeParamClicks(clicks);
    for (const EffectKey& key : clicks.muteToggled) {
        switches.toggleMute(key);
        devReport(effectName(key) + (switches.isMuted(key) ? " muted" : " unmuted"));
    }
    for (const EffectKey& key : clicks.soloToggled) {
        switches.toggleSolo(key);
        devReport(effectName(key) + (switches.isSoloed(key) ? " soloed" : " no longer soloed"));
    }
    if (clicks.selected) {
        selected = clicks.selected;
        devReport("selected " + effectName(*selected));
    }
    // A paused picture with other effects playing is drawn afresh at its time.
    const bool switched = !clicks.muteToggled.empty() || !clicks.soloToggled.empty();
    // A seek to the same time draws the paused picture again with the new switches.
    if (switched && clock.isPaused()) seekTo(clock.frameTime(0));
}

OverlayState DevSession::overlayState(double time) {
    OverlayState state;
    state.songTime = time;
    state.songLength = clock.songLength();
    state.paused = clock.isPaused();
    state.loop = clock.loopRange();
    state.looping = clock.isLooping();
    state.frameMilliseconds = frameMilliseconds;
    state.selectedParam = selectedParam;
    state.problems = shownProblems;
    std::copy(player.fft, player.fft + spectrumBandCount, state.bands);
    const std::vector<EffectKey>& keys = monitor.keys();
    // The selected effect fills the parameter panel even when it does not play now; only playing
    // effects are listed.
    for (size_t i = 0; i < player.effects.size() && i < keys.size(); ++i) {
        CEffect& effect = *player.effects[i];
        const bool isSelected = selected && *selected == keys[i];
        if (isSelected && effect.resource) {
            state.selectedTitle = keys[i].resourceId + " (" + resourceKeyword(*effect.resource) + "), layer " +
                                  std::to_string(effect.layer) + ", from " + shownTime(effect.startTime) + " for " +
                                  shownTime(effect.length);
            ParamSources sources;
            const auto given = loads.resourceValues().find(keys[i].resourceId);
            if (given != loads.resourceValues().end()) sources.resource = given->second;
            sources.effect = effect.params;
            sources.modifiers = effect.modifiers;
            state.params = currentParamValues(effect.resource->params(), sources, effect.modifierReadings());
            state.editableParams = &effect.resource->params();
            state.blendingNames = blendingNames;
            state.selectedNotPlaying = !effect.isPlaying(static_cast<float>(time));
        }
        if (!effect.isPlaying(static_cast<float>(time))) continue;
        OverlayEffect shown;
        shown.key = keys[i];
        shown.layer = effect.layer;
        shown.type = effect.resource ? resourceKeyword(*effect.resource) : "";
        shown.alpha = effect.alpha;
        shown.milliseconds = monitor.milliseconds()[i];
        shown.muted = switches.isMuted(keys[i]);
        shown.soloed = switches.isSoloed(keys[i]);
        shown.selected = isSelected;
        state.effects.push_back(shown);
    }
    return state;
}

void DevSession::noteFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - lastFrameEnd).count();
    lastFrameEnd = now;
    // Smoothed over about ten frames, so the number can be read.
    frameMilliseconds = frameMilliseconds > 0 ? frameMilliseconds * 0.9 + milliseconds * 0.1 : milliseconds;
}

int runDev(const DevOptions& given) {
    DevOptions options = given;
    // Named from where the command was given, before the demo folder becomes the working one.
    if (!options.controlPath.empty()) options.controlPath = std::filesystem::absolute(options.controlPath).string();
    if (!enterDemoFolder(options.demoDir)) return 1;
    DevSession session(options);
    // Exit status: 1 when the start fails, 130 (interruptedStatus) when a stop signal ended it,
    // else 0.
    if (!session.start()) return session.interrupted() ? interruptedStatus : 1;
    while (session.frame()) {}
    return session.interrupted() ? interruptedStatus : 0;
}
