#include "CDemo.h"

#include "CEffect.h"
#include "CResource.h"

CDemo::CDemo(int width, int height)
    : fft(), logging(true), indent(0), timeStart(0.0f), loaderTexture(-1), loadPause(3.0f) {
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

    trace("Initializing Render");
    render.init();
    trace("... render initialized");

    trace("Initializing Sound");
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
    for (CEffect* effect : effects) effect->deInit();
    for (CEffect* effect : effects) delete effect;
    effects.clear();

    // The window is gone by now: deInit must not need the OpenGL context.
    trace("Freeing resources");
    for (CResource* resource : resources) resource->deInit();
    for (CResource* resource : resources) delete resource;
    resources.clear();
    trace("Demo ended.");
}

bool CDemo::display() {
    if (!render.isRunning()) return false;

    if (!music.isPlaying()) {
        trace("display: Start playing song");
        music.playSound();
        // Seek before starting so the first frame is already at the start position.
        music.setMP3Pos(timeStart);
        music.playMP3();
    }
    if (music.hasFinished()) {
        trace("display: End of song");
        return false;
    }

    // One clock reading and one spectrum per frame: every effect sees the same values.
    const float t = music.getSeconds();
    music.getFFTNatural(fft);

    // The list is in layer order, so higher layers draw over lower ones.
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i]->isPlaying(t)) effects[i]->play(t);
    }

    render.flush();
    render.swapBuffers();
    return true;
}

bool CDemo::isPlaying() {
    return true;
}

CResource* CDemo::getResourceById(std::string id) {
    for (CResource* resource : resources) {
        if (resource->getId() == id) return resource;
    }
    return nullptr;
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
    // Only 'A' to 'Z', whatever the locale: the window library sets the locale from the
    // environment, and a Turkish one keeps 'I' ("Image", "Intro") while Latin-1 ones
    // would change the bytes of UTF-8 ids.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
