#pragma once
#include "CDemo.h"
#include "ControlChannel.h"
#include "ControlRequest.h"
#include "DemoLoads.h"
#include "DevClock.h"
#include "DevKeys.h"
#include "DevOptions.h"
#include "DevOverlay.h"
#include "EditHistory.h"
#include "EffectMonitor.h"
#include "EffectSwitches.h"
#include "FileWatch.h"
#include "FramePresenter.h"
#include "InterruptWatch.h"
#include "OverlayBackend.h"
#include "PictureViewport.h"
#include "TimelinePanel.h"

#include <chrono>
#include <optional>
#include <vector>

// The development mode, frame by frame: the keys, the watched files, the transport, the
// demo's frame (or the held picture of a paused song) drawn offscreen, the editor's window
// around it (the picture, the timeline and the inspector), and the presenter.
// The demo folder must be the working directory.
class DevSession {
public:
    explicit DevSession(const DevOptions& options);
    ~DevSession();
    DevSession(const DevSession&) = delete;
    DevSession& operator=(const DevSession&) = delete;

    // Loads the script, opens the window and starts the song; false, with the loader's
    // messages, when the script does not load.
    bool start();
    // One frame; false once Escape, the window's closing, Ctrl-C (SIGINT, SIGTERM) or the
    // control channel's "quit" ends the session.
    bool frame();
    // Ctrl-C or SIGTERM ended it.
    bool interrupted() const { return interrupt.requested(); }

    // Where a test or a benchmark looks.
    CDemo& demo() { return player; }
    void setPresenter(FramePresenter& frames) { presenter = &frames; }
    // The song time of the last frame shown.
    double frameTime() const { return lastShownTime; }
    bool isPaused() const { return clock.isPaused(); }
    bool isLooping() const { return clock.isLooping(); }
    std::optional<LoopRange> loopRange() const { return clock.loopRange(); }
    bool panelsShown() const { return panelsVisible; }
    // Where the last frame showed the demo's picture in the window.
    const PixelRect& picturePlace() const { return shownPicture; }
    const TimelinePanel& timelinePanel() const { return timeline; }
    const DevOverlay& inspector() const { return content; }
    // The problems of the script on disk: errors that keep it from loading, or else the
    // errors and warnings of the version that plays.
    const std::vector<ReloadProblem>& problems() const { return shownProblems; }
    // How many changed versions have loaded and reached the screen, and how long the
    // unloading and loading of the last one took.
    int reloadsShown() const { return shownReloads; }
    // How many times the demo was loaded: the first load, seeks and reloads.
    int loadsDone() const { return loadCount; }
    double lastLoadSeconds() const { return lastLoad; }

    // One command of the control channel, done; the line that answers it ("ok ..." or
    // "error: ..."). A screenshot is answered once the next frame is drawn: "" then.
    std::string control(const ControlRequest& request);
    // Values changed in the inspector this frame, as it hands them on: shown at once, and
    // those let go kept in the script as one change, undone as one.
    void applyEdits(const std::vector<ParamEdit>& edits);
    // A bar let go on the timeline: its start, length, fades or layer written as one change,
    // the demo loaded again.
    std::string moveEffect(const BarDrag& dragged);

private:
    void handleInput();
    void readControl();
    // The effect a person names: a resource id, "#N" for its Nth effect after the first.
    bool findEffect(const std::string& name, size_t& index, std::string& problem) const;
    // Sets a parameter of the named effect, live and written into the script.
    std::string setValue(const std::string& effectName, const std::string& param, const std::string& value);
    // Several parameters of one effect in one change of the script, undone as one.
    std::string setValues(const std::string& effectName, const std::vector<ParamEdit>& values);
    // The value reaches the live resource for the next frame (a parameter read every frame).
    void applyLive(CEffect& effect, const std::string& param, const std::string& value);
    std::string undoOrRedo(bool redo);
    // The values of a step undone (or made again, `made`) set on the live resources; false when
    // the demo must load again instead.
    bool takeLive(const LiveStep& step, bool made);
    // Keys of the script's tracks, written back and the demo loaded again.
    std::string setKey(const std::string& track, double seconds, const std::string& value,
                       const std::string& interpolation);
    std::string removeKey(const std::string& track, double seconds);
    std::string moveKey(const std::string& track, double from, double to, const std::string& value);
    bool tracksWritable(const std::string& track, std::string& problem) const;
    std::string writeKeyChange(const ScriptHistory::Plan& plan, const std::string& said);
    // The length of a beat of the script's "bpm"; 0 without one.
    double beatSeconds() const;
    std::string editKey(const KeyEdit& edit);
    std::vector<TrackCurve> trackCurves() const;
    std::optional<ParamValue> selectedParamValue(double time);
    // K: a key on the track the selected parameter's modifier names, holding its value now.
    std::string keyAtPlayhead();
    // "track this parameter": a track of one key and the modifier reading it, one change.
    std::string trackParam(const std::string& keyword);
    void takeParamClicks(const OverlayClicks& clicks);
    std::string stepFrames(int frames);
    // Whole beats of the script's "bpm" from the beat nearest the time shown.
    std::string stepBeats(double beats);
    // The script on disk is what the mode wrote itself: no reload, and a seek loads it.
    void takeOwnWrite();
    void writePendingScreenshot();
    void apply(const DevAction& action);
    void togglePause();
    // Starts the playing version afresh at `time`: what a fresh start there draws.
    void seekTo(double time);
    void reloadChanged();
    // The problems list becomes `found`; a change is said on standard output.
    void showProblems(std::vector<ReloadProblem> found);
    // After every load: the effects to steer and time, the song's length, a new picture.
    void afterLoad();
    // A loop mark at `time`: on the nearest beat, unless Alt is held.
    double loopMarkTime(double time) const;
    // The song goes on at `time` after a load, paused when it was paused.
    void resumeAt(double time);
    double songPosition();
    void drawDemo(double time);
    // What was clicked, changed or chosen in the inspector this frame.
    void takeInspectorClicks(const OverlayClicks& clicks);
    // The editor's window: the picture in its place, the timeline and the inspector around it.
    void showEditor(double time);
    void sizeEditorWindow();
    TimelineState timelineState(double time) const;
    OverlayState overlayState(double time);
    void noteFrameTime();

    DevOptions options;
    CDemo player;
    // Taken over from the sound library, which would otherwise swallow Ctrl-C: the session
    // ends as with Escape, and the private copy of a script is removed.
    InterruptWatch interrupt;
    DemoLoads loads;
    DevClock clock;
    EffectSwitches switches;
    EffectMonitor monitor;
    FileWatch watch;
    DevOverlay content;
    // Declared after the demo: it stops while the window's context still exists.
    OverlayBackend backend;
    WindowPresenter windowPresenter;
    FramePresenter* presenter = &windowPresenter;

    PictureViewport viewport;
    TimelinePanel timeline;
    PixelRect shownPicture;
    std::vector<DroppedEffect> dropped;
    // The song's bands for the timeline, and the decoded song they were worked out from: a
    // seek or a reload of the same song keeps them.
    SongBandCurves bandCurves;
    // The blending modes the playing script declares, for the inspector's list.
    std::vector<std::string> blendingNames;
    CMusic::Samples bandCurvesSong;
    ControlChannel controlChannel;
    EditHistory history;
    std::string pendingScreenshot;
    bool quitAsked = false;

    bool panelsVisible = false;
    // The next frame is drawn from the demo even while paused.
    bool redraw = true;
    std::optional<EffectKey> selected;
    // The selected effect's parameter that K keys.
    std::string selectedParam;
    std::vector<ReloadProblem> shownProblems;
    double lastShownTime = 0;
    std::chrono::steady_clock::time_point lastFrameEnd;
    double frameMilliseconds = 0;
    double nextLook = 0;
    // A reload whose first frame is still to come: how long the load took and when the
    // change was saved (nanoseconds of the real-time clock).
    std::optional<double> reloadSeconds;
    int64_t reloadSavedNs = 0;
    int shownReloads = 0;
    int loadCount = 0;
    double lastLoad = 0;
};

// Runs `quorvane dev`: enters the demo folder and plays until Escape. Exit status 0 when
// it played, 1 when the demo could not be loaded or shown, 130 when Ctrl-C ended it.
int runDev(const DevOptions& options);
