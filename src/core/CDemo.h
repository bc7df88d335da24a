#pragma once
#include "CLogger.h"
#include "CMusic.h"
#include "CRender.h"
#include "CResourceFactory.h"
#include "DemoContext.h"
#include "DemoOptions.h"
#include "FrameClock.h"
#include "FramePresenter.h"
#include "KeyTrack.h"
#include "MusicFrame.h"
#include "ScreenSize.h"
#include "ScriptFormat.h"

#include <memory>
#include <string>
#include <vector>

class CEffect;
class SongAnalysis;
class CResource;
struct ConfigParam;
struct ModifierProblem;
struct ResourceElement;
class EffectHook;
class TiXmlElement;

// The demo: owns the renderer, the soundtrack, the trace log and everything the script
// creates. A frame is three steps: a clock gives its song time, renderFrame draws it, a
// presenter shows it; `display` is the plain player's frame, from the live song to the
// window.
class CDemo {
public:
    CDemo(int width, int height, const DemoOptions& options = DemoOptions());
    ~CDemo();
    CDemo(const CDemo&) = delete;
    CDemo& operator=(const CDemo&) = delete;

    int loadScript(std::string path);
    // Gives back everything loadScript made (resources, effects, textures, blending
    // modes, per-type state), so the demo can be loaded again in this process. The
    // window, the song device and the log stay.
    void unload();
    bool display();
    // Draws the frame of song time t: the bands of the song at t, then every effect
    // whose window holds t, in layer order. Nothing is presented.
    void renderFrame(float t, EffectHook* hook = nullptr);
    // Starts the song at `seconds`, fractions kept, for drivers that start anywhere.
    void startSongAt(double seconds);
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
    // Format 2: the frame's normalised bands and hits (norm0 … norm9, hit0 … hit9), filled
    // beside the band buffer before any effect plays; zero in format 1.
    MusicFrame musicFrame;
    // Format 2: the script's tracks, which every modifier reads by name.
    TrackSet tracks;
    bool logging;
    unsigned indent;
    CLogger logger;
    std::string name;
    float timeStart;
    // From the config's "format" and "bpm"; format 1 and no tempo when it gives none.
    ScriptFormat scriptFormat = ScriptFormat::One;
    ScriptTempo tempo;
    CMusic music;
    // -1 while no loader picture is loaded, so a failed load is never bound.
    int loaderTexture;
    std::vector<std::unique_ptr<CResource>> resources;
    CResourceFactory factory;
    std::vector<std::unique_ptr<CEffect>> effects;
    unsigned resourceCount;
    unsigned timelineCount;
    unsigned resourcesDone;
    unsigned timelineDone;
    DemoOptions options;
    // What the resources share: one another by id, and the state shared per type.
    DemoContext context;
    SongClock songClock;
    WindowPresenter windowPresenter;

    int loadScriptConfig(const TiXmlElement* config);
    bool loadScriptConfigParseParam(const TiXmlElement* param);
    int loadScriptGlobals(const TiXmlElement* globals);
    int loadScriptResources(const TiXmlElement* resources);
    bool loadScriptResourcesParseResource(const TiXmlElement* resource);
    // Everything a new resource receives from its script element, ending with init.
    void setUpResource(CResource& resource, const ResourceElement& element);
    int loadScriptTimeline(const TiXmlElement* timeline);
    // Format 2: analyses the song (once per decoded song) and reads the script's <tracks>
    // section (null when it has none), printing each problem as one "script: line N: ..." line.
    void loadScriptMusicValues(const TiXmlElement* tracksSection);
    bool loadScriptTimelineParseEffect(const TiXmlElement* effect);
    void loadScriptTimelineReorderByLayer();

private:
    // Sets what one configuration parameter names; false for a name the player ignores.
    bool applyConfigParam(const ConfigParam& param);
    // One line on standard output for each format-2 modifier of the effect that did not compile.
    void reportModifierProblems(const std::string& resourceId, const TiXmlElement& effect,
                                const std::vector<ModifierProblem>& problems);
    // The window, and the offscreen framebuffer when the options ask for one; false, with
    // one line on standard output, when either could not be made.
    bool openOutput();
    // The size of the frames the demo will draw: the offscreen size the options give, or the
    // window's size the configuration asks for.
    ScreenSize frameSize() const;
    // A stop signal asked the load to end.
    bool stopRequested() const;
    // Logs that a stop signal ended the load; the load's result.
    int endInterruptedLoad();
    // Keeps the last loader picture on screen for the options' pause, or until a stop signal.
    void pauseAfterLoading();
    void startSong(float position);
    // Format 2's analysis of the loaded song; null in format 1, which never reads it.
    const SongAnalysis* songAnalysis = nullptr;
};
