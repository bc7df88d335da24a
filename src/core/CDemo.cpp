#include "CDemo.h"

#include "CEffect.h"
#include "CResource.h"
#include "EffectHook.h"
#include "LowerCase.h"
#include "ScriptMessage.h"
#include "ScriptTracks.h"
#include "SongMusicFrame.h"

#include <tinyxml.h>

#include <utility>

CDemo::CDemo(int width, int height, const DemoOptions& demoOptions)
    : fft(), logging(true), indent(0), timeStart(0.0f), loaderTexture(-1), options(demoOptions), songClock(music) {
    trace("Demo object created");
    timelineCount = 1;
    resourceCount = 1;
    timelineDone = 0;
    resourcesDone = 0;
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    render.setSize(width, height);
    render.setWindowVisible(!options.hiddenWindow);
    render.setHeadlessWhenNoDisplay(options.headlessWhenNoDisplay && options.offscreen);
    context.setResources(&resources);
    if (options.printedOutputToLog) {
        context.setPrinter([this](const std::string& resourceId, const std::string& text) {
            trace("resource " + resourceId + " printed: " + text);
        });
    }

    trace("Initializing Render");
    render.init();
    trace("... render initialized");

    trace("Initializing Sound");
    // Chosen before the sound starts, so that no device is ever opened.
    if (options.manualClock) music.useManualClock();
    music.initSound();
    trace("... sound initialized");
}

CDemo::~CDemo() {
    trace("Ending demo");
    trace("Ending render");
    render.deinit();
    music.stopSound();
    trace("Ending sound");

    trace("Freeing effects");
    for (const std::unique_ptr<CEffect>& effect : effects) effect->deInit();
    effects.clear();

    // The window is gone by now: deInit must not need the OpenGL context.
    trace("Freeing resources");
    for (const std::unique_ptr<CResource>& resource : resources) resource->deInit();
    resources.clear();
    trace("Demo ended.");
}

void CDemo::unload() {
    for (const std::unique_ptr<CEffect>& effect : effects) effect->deInit();
    effects.clear();
    for (const std::unique_ptr<CResource>& resource : resources) resource->deInit();
    resources.clear();
    render.releaseTextures();
    render.blendings.clear();
    // A script that names no song, or one that does not load, must not play the last one.
    music.forgetSong();
    songAnalysis = nullptr;
    musicFrame = MusicFrame();
    tracks.clear();
    loaderTexture = -1;
    context.reset();
    resourceCount = timelineCount = 1;
    resourcesDone = timelineDone = 0;
}

bool CDemo::display() {
    if (!render.isRunning()) return false;

    if (!music.isPlaying()) {
        trace("display: Start playing song");
        if (options.startAt >= 0) {
            startSongAt(options.startAt);
        } else {
            startSong(timeStart);
        }
    }
    if (music.hasFinished()) {
        trace("display: End of song");
        return false;
    }

    // One clock reading per frame: every effect sees the same time.
    renderFrame(static_cast<float>(songClock.nextFrameTime()));
    windowPresenter.present(render);
    return true;
}

void CDemo::renderFrame(float t, EffectHook* hook) {
    // The bands come from the decoded song at t whatever drives the clock, filled before
    // any effect reads them.
    music.getFFTAt(t, fft);
    if (songAnalysis) readMusicFrame(*songAnalysis, fft, t, musicFrame);
    // The list is in layer order, so higher layers draw over lower ones.
    for (size_t i = 0; i < effects.size(); ++i) {
        CEffect& effect = *effects[i];
        if (!effect.isPlaying(t)) continue;
        if (hook && !hook->shouldPlay(effect)) continue;
        if (hook) hook->beforeEffect(effect);
        effect.play(t);
        if (hook) hook->afterEffect(effect);
    }
}

void CDemo::loadScriptMusicValues(const TiXmlElement* tracksSection) {
    songAnalysis = &music.getAnalysis([this] { return stopRequested(); });
    if (!tracksSection) return;
    ScriptTracks read;
    readScriptTracks(*tracksSection, tempo, read);
    for (const TrackProblem& problem : read.problems) {
        reportScriptMessage("line " + std::to_string(problem.element->Row()) + ": " + problem.text);
    }
    tracks = std::move(read.tracks);
}

void CDemo::startSong(float position) {
    music.playSound();
    // Seek before starting so the first frame is already at the start position; the
    // script's start is whole seconds.
    music.setMP3Pos(position);
    music.playMP3();
}

void CDemo::startSongAt(double seconds) {
    music.playSound();
    music.setPosition(seconds);
    music.playMP3();
}

bool CDemo::isPlaying() {
    return true;
}

CResource* CDemo::getResourceById(std::string id) {
    return context.getResourceById(id);
}

void CDemo::trace(std::string text) {
    if (!logging) return;
    logger.writeLine(indent, text);
}

void CDemo::trace(double x) {
    if (!logging) return;
    logger.writeNumber(indent, x);
}

void CDemo::logIndent() {
    logger.writeIndent(indent);
}

void CDemo::setLogging(bool value) {
    logging = value;
}

void CDemo::setLogIndent(unsigned value) {
    indent = value;
}

std::string CDemo::strtolower(std::string text) {
    return lowerCased(std::move(text));
}
