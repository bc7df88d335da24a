#pragma once
#include "CLogger.h"
#include "CMusic.h"
#include "CRender.h"
#include "CResourceFactory.h"

#include <string>
#include <vector>

class CEffect;
class CResource;
class TiXmlElement;

// The demo: owns the renderer, the soundtrack, the trace log and everything the script
// creates, and runs one frame per `display` call with the song position as its clock.
class CDemo {
public:
    CDemo(int width, int height);
    ~CDemo();
    CDemo(const CDemo&) = delete;
    CDemo& operator=(const CDemo&) = delete;

    int loadScript(std::string path);
    bool display();
    bool isPlaying();
    CResource* getResourceById(std::string id);
    void loader();

    void trace(std::string text);
    void trace(double x);
    void logIndent();
    void setLogging(bool value);
    void setLogIndent(unsigned value);

    static std::string strtolower(std::string text);

    CRender render;
    float fft[512];
    bool logging;
    unsigned indent;
    CLogger logger;
    std::string name;
    float timeStart;
    CMusic music;
    // -1 while no loader picture is loaded, so a failed load is never bound.
    int loaderTexture;
    std::vector<CResource*> resources;
    CResourceFactory factory;
    std::vector<CEffect*> effects;
    unsigned resourceCount;
    unsigned timelineCount;
    unsigned resourcesDone;
    unsigned timelineDone;
    // Seconds to wait after loading so the last loader picture stays on screen.
    float loadPause;

    int loadScriptConfig(TiXmlElement* config);
    bool loadScriptConfigParseParam(TiXmlElement* param);
    int loadScriptGlobals(TiXmlElement* globals);
    int loadScriptResources(TiXmlElement* resources);
    bool loadScriptResourcesParseResource(TiXmlElement* resource);
    // Everything a new resource receives from its script element, ending with init.
    void setUpResource(CResource* resource, TiXmlElement* element);
    int loadScriptTimeline(TiXmlElement* timeline);
    bool loadScriptTimelineParseEffect(TiXmlElement* effect);
    void loadScriptTimelineReorderByLayer();
};
