#include "CDemo.h"

#include "CEffect.h"
#include "CResource.h"
#include "LayerOrder.h"
#include "ScriptFile.h"
#include "ScriptMessage.h"
#include "ModifierResponse.h"
#include "XmlHelpers.h"

#include <tinyxml.h>

#include <memory>

#include <chrono>
#include <cstdlib>
#include <iostream>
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
    if (!parseScriptFile(path, document, problem)) {
        std::cout << problem << std::endl;
        trace("Error when loading script " + path);
        return -1;
    }
    TiXmlElement* script = document.FirstChildElement("script");
    if (!script) {
        trace("ERROR: <script> node NOT found!");
        return -1;
    }

    TiXmlElement* config = script->FirstChildElement("config");
    if (!config) {
        trace("ERROR: <config> node NOT found!");
        return -1;
    }
    const int configCount = XmlGetChildCount(config);
    const int configRecognized = loadScriptConfig(config);
    trace("<config> node count");
    trace(configCount);
    trace("<config> recognized count");
    trace(configRecognized);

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
    loaderTexture = render.loadTexture("data/loader.tga");
    const CMusic::Samples song = music.getSamples();
    context.setMusic(fft, tempo, {song.data, song.frames, song.rate, song.channels});

    if (TiXmlElement* globals = script->FirstChildElement("globals")) loadScriptGlobals(globals);

    TiXmlElement* resourceList = script->FirstChildElement("resources");
    if (!resourceList) {
        trace("ERROR: <resources> node NOT found!");
        return -1;
    }
    resourceCount = XmlGetChildCount(resourceList);
    const int resourcesCreated = loadScriptResources(resourceList);
    trace("<resources> node count");
    trace(resourceCount);
    trace("<resources> recognized count");
    trace(resourcesCreated);

    if (scriptFormat == ScriptFormat::Two) loadScriptMusicValues(script);
    TiXmlElement* timeline = script->FirstChildElement("timeline");
    if (!timeline) {
        trace("ERROR: <timeline> node NOT found!");
        return -1;
    }
    timelineCount = XmlGetChildCount(timeline);
    const int effectsCreated = loadScriptTimeline(timeline);
    trace("<timeline> node count");
    trace(timelineCount);
    trace("<timeline> recognized count");
    trace(effectsCreated);

    indent = 0;
    trace("+ loadScript end --");
    std::this_thread::sleep_for(std::chrono::duration<float>(options.loadPause));
    return 0;
}

bool CDemo::openOutput() {
    if (render.openWindow() < 0) {
        std::cout << "Window: can't open a " << render.getWidth() << " x " << render.getHeight()
                  << (render.isFullScreen() ? " full-screen" : "") << " window: " << render.window.failure()
                  << std::endl;
        return false;
    }
    if (!options.offscreen) return true;
    const int width = options.offscreenWidth > 0 ? options.offscreenWidth : render.getWidth();
    const int height = options.offscreenHeight > 0 ? options.offscreenHeight : render.getHeight();
    return render.renderOffscreen(width, height);
}

int CDemo::loadScriptConfig(TiXmlElement* config) {
    int recognized = 0;
    for (TiXmlElement* param = config->FirstChildElement(); param; param = param->NextSiblingElement()) {
        if (loadScriptConfigParseParam(param)) ++recognized;
    }
    return recognized;
}

bool CDemo::loadScriptConfigParseParam(TiXmlElement* param) {
    const std::string key = strtolower(XmlGetAttribute(param, "name"));
    const std::string value = XmlGetAttribute(param, "value");
    trace("loadScriptConfigParseParam: " + key + ", value=" + value);

    if (key == "name") {
        name = value;
        render.setWindowTitle(value);
    } else if (key == "fullscreen") {
        render.setFullScreen(value == "yes");
    } else if (key == "rendertotexturex") {
        render.setRenderToTextureX(std::atoi(value.c_str()));
    } else if (key == "rendertotexturey") {
        render.setRenderToTextureY(std::atoi(value.c_str()));
    } else if (key == "screenwidth") {
        render.setWidth(std::atoi(value.c_str()));
    } else if (key == "screenheight") {
        render.setHeight(std::atoi(value.c_str()));
    } else if (key == "song") {
        indent += 2;
        trace("Loading song");
        if (!music.loadMP3(value)) trace("music: NOT loaded");
        indent -= 2;
    } else if (key == "time_start") {
        timeStart = static_cast<float>(std::atof(value.c_str()));
    } else if (key == "format") {
        // Kept conservative: a format this player does not know plays as the first one.
        if (!readScriptFormat(value, scriptFormat)) {
            scriptFormat = ScriptFormat::One;
            reportScriptMessage("unknown format \"" + value +
                                "\": this player knows formats 1 and 2; playing as format 1");
        }
    } else if (key == "bpm") {
        tempo.beatsPerMinute = std::atof(value.c_str());
        if (!tempo.given()) {
            tempo = ScriptTempo();
            reportScriptMessage("bpm \"" + value + "\" is not a positive number: modifiers have no beat and bar");
        }
    } else {
        return false;
    }
    return true;
}

int CDemo::loadScriptGlobals(TiXmlElement* globals) {
    TiXmlElement* blendings = globals->FirstChildElement("blendings");
    if (!blendings) return 0;
    int added = 0;
    for (TiXmlElement* mode = blendings->FirstChildElement(); mode; mode = mode->NextSiblingElement()) {
        render.addBlending(XmlGetAttribute(mode, "name"), XmlGetAttribute(mode, "src"), XmlGetAttribute(mode, "dst"));
        ++added;
    }
    return added;
}

int CDemo::loadScriptResources(TiXmlElement* resourceList) {
    int created = 0;
    for (TiXmlElement* element = resourceList->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (loadScriptResourcesParseResource(element)) ++created;
        ++resourcesDone;
        // Every element moves the bar, also one that made nothing.
        loader();
    }
    return created;
}

bool CDemo::loadScriptResourcesParseResource(TiXmlElement* element) {
    std::unique_ptr<CResource> resource = factory.createInstance(strtolower(XmlGetAttribute(element, "type")), scriptFormat);
    if (resource->getType() == "CResourceGeneric") return false;
    setUpResource(*resource, element);
    resources.push_back(std::move(resource));
    return true;
}

void CDemo::setUpResource(CResource& resource, TiXmlElement* element) {
    resource.setRenderer(&render);
    resource.setDemo(&context);
    resource.setId(strtolower(XmlGetAttribute(element, "id")));
    resource.setCustomBlending(-1);

    // Opaque white first, so a script only names the colour components it changes.
    resource.setParam("r", "1");
    resource.setParam("g", "1");
    resource.setParam("b", "1");
    resource.setParam("a", "1");
    for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        resource.setParam(attribute->Name(), attribute->Value());
    }
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string paramName = XmlGetAttribute(child, "name");
        const std::string paramValue = XmlGetAttribute(child, "value");
        if (!paramName.empty() && !paramValue.empty()) resource.setParam(paramName, paramValue);
    }
    resource.init();
}

int CDemo::loadScriptTimeline(TiXmlElement* timeline) {
    int created = 0;
    for (TiXmlElement* element = timeline->FirstChildElement(); element; element = element->NextSiblingElement()) {
        if (loadScriptTimelineParseEffect(element)) ++created;
        ++timelineDone;
    }
    loadScriptTimelineReorderByLayer();
    return created;
}

bool CDemo::loadScriptTimelineParseEffect(TiXmlElement* element) {
    const std::string rid = strtolower(XmlGetAttribute(element, "resource"));
    CResource* resource = getResourceById(rid);
    if (!resource) {
        trace("loadScriptTimelineParseEffect: resource with id " + rid + " NOT found");
        return false;
    }

    auto effect = std::make_unique<CEffect>();
    effect->setResource(resource);
    // The fade check below uses what the script wrote, so a missing length counts as 0.
    float length = 0.0f;
    float fadein = 0.0f;
    float fadeout = 0.0f;
    int layer = 0;
    for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
        const std::string attributeName = attribute->Name();
        const char* attributeValue = attribute->Value();
        trace("att " + attributeName + " value " + attributeValue);
        if (attributeName == "start") {
            effect->setStart(static_cast<float>(std::atof(attributeValue)));
        } else if (attributeName == "length") {
            length = static_cast<float>(std::atof(attributeValue));
            effect->setLength(length);
        } else if (attributeName == "fadeout") {
            fadeout = static_cast<float>(std::atof(attributeValue));
            effect->setFadeOut(fadeout);
        } else if (attributeName == "fadein") {
            fadein = static_cast<float>(std::atof(attributeValue));
            effect->setFadeIn(fadein);
        } else if (attributeName == "layer") {
            layer = std::atoi(attributeValue);
        }
    }
    effect->setScriptFormat(scriptFormat, tempo);
    effect->setMusicFrame(&musicFrame);
    effect->setTracks(&tracks);
    for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string paramName = XmlGetAttribute(child, "name");
        effect->setResourceAttribute(paramName, XmlGetAttribute(child, "value"));
        if (const char* modifier = child->Attribute("modifier")) effect->setResourceAttributeModifier(paramName, modifier);
        if (scriptFormat == ScriptFormat::Two) readModifierResponse(*child, paramName, *effect);
    }
    if (scriptFormat == ScriptFormat::Two) reportModifierProblems(rid, *element, effect->compileModifiers());

    if (fadein + fadeout > length) {
        trace("*** GUARNIN! effect linked with " + rid + " fadeout&fadein > effect length");
        trace(fadein);
        trace(fadeout);
        trace(length);
    }
    // A negative layer wraps to a huge unsigned one and so draws last.
    effect->setLayer(static_cast<unsigned>(layer));
    effect->setFFT(fft);
    effects.push_back(std::move(effect));
    return true;
}

namespace {

// The line of the parameter element whose modifier it is, or of the effect.
int lineOfParameter(const TiXmlElement& effect, const std::string& parameter) {
    for (const TiXmlElement* child = effect.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (XmlGetAttribute(child, "name") == parameter && child->Attribute("modifier")) {
            return child->Row();
        }
    }
    return effect.Row();
}

}  // namespace

void CDemo::reportModifierProblems(const std::string& resourceId, const TiXmlElement& effect,
                                   const std::vector<ModifierProblem>& problems) {
    for (const ModifierProblem& found : problems) {
        const int offset = found.problem.offset;
        const std::string where = offset >= 0 ? " at character " + std::to_string(offset + 1) : "";
        reportScriptMessage("line " + std::to_string(lineOfParameter(effect, found.parameter)) + ", effect of \"" +
                            resourceId + "\": the modifier of \"" + found.parameter + "\", \"" + found.text +
                            "\", does not parse" + where + ": " + found.problem.text + "; \"" + found.parameter +
                            "\" keeps its static value");
    }
}

void CDemo::loadScriptTimelineReorderByLayer() {
    sortEffectsByLayer(effects);
}
