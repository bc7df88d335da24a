/*
 * Loads a script in a fixed order. It parses the file, then applies the config, which loads the
 * song and sets the size, format and tempo. It then opens the window, loads the loader picture and
 * gives the song to the shared context. Next come the blending modes from the globals, the
 * resources, the format-2 tracks and analysis, and the timeline effects sorted by layer, followed
 * by the pause. A missing section or a failed step ends the load with -1. A stop request is
 * checked between steps and before each resource and timeline element, so a stop signal ends the
 * load promptly.
 */
#include "CDemo.h"

#include "CEffect.h"
#include "CResource.h"
#include "EffectElement.h"
#include "InterruptWatch.h"
#include "LayerOrder.h"
#include "ModifierResponse.h"
#include "ResourceSetUp.h"
#include "ScreenSize.h"
#include "ScriptFile.h"
#include "ScriptMessage.h"
#include "ScriptSections.h"
#include "ShownText.h"
#include "WrittenParams.h"
#include "XmlHelpers.h"

#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

int CDemo::loadScript(std::string path) {
    trace("+ loadScript start --");
    indent = 2;
    // Every load starts from the state a new process has.
    context.reset();
    scriptFormat = ScriptFormat::One;
    tempo = ScriptTempo();
    songAnalysis = nullptr;
    tracks.clear();

    TiXmlDocument document;
    std::string problem;
    // The parse problem is printed escaped, one line per problem line.
    if (!parseScriptFile(path, document, problem)) {
        std::cout << shownLines(problem) << std::endl;
        trace("Error when loading script " + path);
        return -1;
    }
    const TiXmlElement* script = scriptElement(document);
    if (!script) {
        trace("ERROR: " + sectionNotFound("script"));
        return -1;
    }
    const ScriptSections sections = scriptSections(*script);

    const TiXmlElement* config = sections.config;
    if (!config) {
        trace("ERROR: " + sectionNotFound("config"));
        return -1;
    }
    // Counts every child, recognised or not, so the trace can compare it with the recognised
    // count.
    const int configCount = XmlGetChildCount(config);
    const int configRecognized = loadScriptConfig(config);
    trace("<config> node count");
    trace(configCount);
    trace("<config> recognized count");
    trace(configRecognized);
    // The options' callback may refuse the frame size before any window is opened.
    if (options.acceptFrameSize) {
        const ScreenSize frame = frameSize();
        if (!options.acceptFrameSize(frame.width, frame.height)) {
            trace("loadScript: ERROR: Frame size refused");
            return -1;
        }
    }
    if (stopRequested()) return endInterruptedLoad();

    // The window opens only once the song is there, so a demo without music shows nothing.
    if (!music.isLoaded()) {
        trace("loadScript: ERROR: Music was not loaded");
        return -1;
    }
    // Without a window there is no OpenGL context to make textures in: stop here.
    if (!openOutput()) {
        trace("loadScript: ERROR: Window was not opened");
        return -1;
    }
    if (stopRequested()) return endInterruptedLoad();
    // loadTexture gives a negative value on failure, and loader() then draws only the bar.
    loaderTexture = render.loadTexture("data/loader.tga");
    const CMusic::Samples song = music.getSamples();
    // The context gets the band buffer and the song's samples, which needs the song loaded above.
    context.setMusic(fft, tempo, {song.data, song.frames, song.rate, song.channels});

    // Globals are optional. Their blending modes are registered before any resource or effect that
    // names them.
    if (sections.globals) loadScriptGlobals(sections.globals);

    const TiXmlElement* resourceList = sections.resources;
    if (!resourceList) {
        trace("ERROR: " + sectionNotFound("resources"));
        return -1;
    }
    // Set before the loop so that the loader bar has its denominator while resources load.
    resourceCount = XmlGetChildCount(resourceList);
    const int resourcesCreated = loadScriptResources(resourceList);
    if (stopRequested()) return endInterruptedLoad();
    trace("<resources> node count");
    trace(resourceCount);
    trace("<resources> recognized count");
    trace(resourcesCreated);

    // Placed after the resources and before the timeline, because effects compile modifiers that
    // read the tracks by name.
    if (scriptFormat == ScriptFormat::Two) loadScriptMusicValues(sections.tracks);
    if (stopRequested()) return endInterruptedLoad();
    const TiXmlElement* timeline = sections.timeline;
    if (!timeline) {
        trace("ERROR: " + sectionNotFound("timeline"));
        return -1;
    }
    // Counted before the loop, like resourceCount.
    timelineCount = XmlGetChildCount(timeline);
    const int effectsCreated = loadScriptTimeline(timeline);
    if (stopRequested()) return endInterruptedLoad();
    trace("<timeline> node count");
    trace(timelineCount);
    trace("<timeline> recognized count");
    trace(effectsCreated);

    indent = 0;
    trace("+ loadScript end --");
    pauseAfterLoading();
    if (stopRequested()) return endInterruptedLoad();
    return 0;
}

bool CDemo::stopRequested() const {
    // Without an interrupt watch in the options, a stop is never requested.
    return options.interrupt && options.interrupt->requested();
}

int CDemo::endInterruptedLoad() {
    trace("loadScript: interrupted");
    return -1;
}

void CDemo::pauseAfterLoading() {
    using Clock = std::chrono::steady_clock;
    // loadPause, in seconds, becomes a steady-clock deadline. A zero or negative pause puts the
    // deadline in the past, so the loop ends at once.
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(options.loadPause));
    // In short steps, so that a stop signal ends the pause at once.
    const std::chrono::milliseconds step(10);
    while (!stopRequested()) {
        const Clock::time_point now = Clock::now();
        if (now >= end) break;
        // Sleeps 10 ms at most, or less when the deadline is nearer.
        std::this_thread::sleep_for(std::min<Clock::duration>(step, end - now));
    }
}

ScreenSize CDemo::frameSize() const {
    // The offscreen size applies only when both of its dimensions are positive; otherwise
    // completeScreenSize completes the configured window size.
    if (options.offscreen && options.offscreenWidth > 0 && options.offscreenHeight > 0) {
        return {options.offscreenWidth, options.offscreenHeight};
    }
    return completeScreenSize(render.getWidth(), render.getHeight());
}

bool CDemo::openOutput() {
    if (render.openWindow() < 0) {
        std::cout << "Window: can't open a " << render.getWidth() << " x " << render.getHeight()
                  << (render.isFullScreen() ? " full-screen" : "") << " window: " << shownText(render.window.failure())
                  << std::endl;
        return false;
    }
    if (!options.offscreen) return true;
    // Each dimension falls back to the window's size on its own.
    const int width = options.offscreenWidth > 0 ? options.offscreenWidth : render.getWidth();
    const int height = options.offscreenHeight > 0 ? options.offscreenHeight : render.getHeight();
    return render.renderOffscreen(width, height);
}

int CDemo::loadScriptConfig(const TiXmlElement* config) {
    int recognized = 0;
    for (const ConfigParam& param : configParams(*config)) {
        if (applyConfigParam(param)) ++recognized;
    }
    return recognized;
}

bool CDemo::loadScriptConfigParseParam(const TiXmlElement* param) {
    return applyConfigParam(readConfigParam(*param));
}

bool CDemo::applyConfigParam(const ConfigParam& param) {
    const std::string& value = param.value;
    trace("loadScriptConfigParseParam: " + param.name + ", value=" + value);
    // A parameter without a key is a name the player ignores, and it is not counted as recognised.
    if (!param.key) return false;
    switch (param.key->setting) {
    case ConfigSetting::Name:
        name = value;
        render.setWindowTitle(value);
        break;
    // Only the exact text "yes" turns full screen on.
    case ConfigSetting::FullScreen: render.setFullScreen(value == "yes"); break;
    // atoi reads a non-numeric value as 0.
    case ConfigSetting::RenderToTextureX: render.setRenderToTextureX(std::atoi(value.c_str())); break;
    case ConfigSetting::RenderToTextureY: render.setRenderToTextureY(std::atoi(value.c_str())); break;
    case ConfigSetting::ScreenWidth: render.setWidth(std::atoi(value.c_str())); break;
    case ConfigSetting::ScreenHeight: render.setHeight(std::atoi(value.c_str())); break;
    case ConfigSetting::Song:
        // Indented so that the song loader's own traces nest under this one.
        indent += 2;
        trace("Loading song");
        // A failure is only traced here; loadScript stops later when no song is loaded.
        if (!music.loadMP3(value)) trace("music: NOT loaded");
        indent -= 2;
        break;
    case ConfigSetting::TimeStart: timeStart = static_cast<float>(std::atof(value.c_str())); break;
    case ConfigSetting::Format:
        // Kept conservative: a format this player does not know plays as the first one.
        if (!readScriptFormat(value, scriptFormat)) {
            scriptFormat = ScriptFormat::One;
            reportScriptMessage("unknown format \"" + value +
                                "\": this player knows formats 1 and 2; playing as format 1");
        }
        break;
    case ConfigSetting::BeatsPerMinute:
        tempo.beatsPerMinute = std::atof(value.c_str());
        // An unusable bpm resets the tempo to the default, which has no beat or bar.
        if (!tempo.given()) {
            tempo = ScriptTempo();
            reportScriptMessage("bpm \"" + value + "\" is not a positive number: modifiers have no beat and bar");
        }
        break;
    }
    return true;
}

int CDemo::loadScriptGlobals(const TiXmlElement* globals) {
    const std::vector<BlendingMode> modes = blendingModes(*globals);
    // Modes are added in the order they are written.
    for (const BlendingMode& mode : modes) render.addBlending(mode.name, mode.source, mode.destination);
    return static_cast<int>(modes.size());
}

int CDemo::loadScriptResources(const TiXmlElement* resourceList) {
    int created = 0;
    for (const TiXmlElement* element = resourceList->FirstChildElement(); element && !stopRequested();
         element = element->NextSiblingElement()) {
        if (loadScriptResourcesParseResource(element)) ++created;
        ++resourcesDone;
        // Every element moves the bar, also one that made nothing.
        loader();
    }
    return created;
}

bool CDemo::loadScriptResourcesParseResource(const TiXmlElement* element) {
    const ResourceElement written = readResourceElement(*element);
    std::unique_ptr<CResource> resource = factory.createInstance(written.keyword, scriptFormat);
    // The factory gives a generic resource for a keyword it does not know. That resource is freed
    // here and not counted as created.
    if (resource->getType() == "CResourceGeneric") return false;
    setUpResource(*resource, written);
    resources.push_back(std::move(resource));
    return true;
}

void CDemo::setUpResource(CResource& resource, const ResourceElement& element) {
    // The renderer and the context are set before the shared set-up and init, so both can rely on
    // them.
    resource.setRenderer(&render);
    resource.setDemo(&context);
    ::setUpResource(resource, element);
    resource.init();
}

int CDemo::loadScriptTimeline(const TiXmlElement* timeline) {
    int created = 0;
    for (const TiXmlElement* element = timeline->FirstChildElement(); element && !stopRequested();
         element = element->NextSiblingElement()) {
        if (loadScriptTimelineParseEffect(element)) ++created;
        ++timelineDone;
    }
    // Sorted once all effects exist, because renderFrame relies on layer order for drawing.
    loadScriptTimelineReorderByLayer();
    return created;
}

bool CDemo::loadScriptTimelineParseEffect(const TiXmlElement* element) {
    const EffectElement written = readEffectElement(*element);
    const std::string& rid = written.resourceId;
    CResource* resource = getResourceById(rid);
    // The resource must come from the resources section; an effect naming an unknown id is skipped
    // and not counted.
    if (!resource) {
        trace("loadScriptTimelineParseEffect: resource with id " + rid + " NOT found");
        return false;
    }

    auto effect = std::make_unique<CEffect>();
    effect->setResource(resource);
    // Attributes are only traced; their values were already read into the effect element.
    for (const auto& [attributeName, attributeValue] : written.attributes) {
        trace("att " + attributeName + " value " + attributeValue);
    }
    effect->setStart(written.start);
    effect->setLength(written.length);
    effect->setFadeIn(written.fadeIn);
    effect->setFadeOut(written.fadeOut);
    // The format, music frame and tracks are set before the parameters, so that the modifiers
    // compiled below can use them.
    effect->setScriptFormat(scriptFormat, tempo);
    effect->setMusicFrame(&musicFrame);
    effect->setTracks(&tracks);
    for (const EffectParam& child : effectParams(*element)) {
        const std::string& paramName = child.param.name;
        effect->setResourceAttribute(paramName, child.param.value);
        if (child.modifier) effect->setResourceAttributeModifier(paramName, child.modifier->Value());
        if (scriptFormat == ScriptFormat::Two) readModifierResponse(*child.element, paramName, *effect);
    }
    // Compiled after every parameter is set. Each failure gets one message, and that parameter
    // keeps its static value.
    if (scriptFormat == ScriptFormat::Two) reportModifierProblems(rid, *element, effect->compileModifiers());

    // Kept: the warning weighs the fades against the length as written, a missing one as 0.
    const float writtenLength = written.lengthWritten ? written.length : 0.0f;
    // A fade-in of 2 and a fade-out of 2 against a length of 3 are traced. Without a written
    // length, any positive fade is traced. The effect is kept either way.
    if (written.fadeIn + written.fadeOut > writtenLength) {
        trace("*** GUARNIN! effect linked with " + rid + " fadeout&fadein > effect length");
        trace(written.fadeIn);
        trace(written.fadeOut);
        trace(writtenLength);
    }
    // A negative layer wraps to a huge unsigned one and so draws last.
    effect->setLayer(static_cast<unsigned>(written.layer));
    // Every effect shares the demo's one band buffer, which renderFrame fills before the effects
    // play.
    effect->setFFT(fft);
    effects.push_back(std::move(effect));
    return true;
}

void CDemo::reportModifierProblems(const std::string& resourceId, const TiXmlElement& effect,
                                   const std::vector<ModifierProblem>& problems) {
    for (const ModifierProblem& found : problems) {
        const int offset = found.problem.offset;
        // The parse offset counts from 0 and is shown counting from 1. A negative offset means no
        // position is given.
        const std::string where = offset >= 0 ? " at character " + std::to_string(offset + 1) : "";
        reportScriptMessage("line " + std::to_string(modifierLine(effect, found.parameter)) + ", effect of \"" +
                            resourceId + "\": the modifier of \"" + found.parameter + "\", \"" + found.text +
                            "\", does not parse" + where + ": " + found.problem.text + "; \"" + found.parameter +
                            "\" keeps its static value");
    }
}

void CDemo::loadScriptTimelineReorderByLayer() {
    // Sorting is done by layer, so that higher layers draw over lower ones.
    sortEffectsByLayer(effects);
}
