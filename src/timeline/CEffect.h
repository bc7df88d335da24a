#pragma once
#include "BandVariables.h"
#include "FormulaReading.h"
#include "KeyTrack.h"
#include "MathExpression.h"
#include "ModifierFormula.h"
#include "MusicFrame.h"
#include "ScriptFormat.h"
#include "SongTimeSmoother.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CResource;

// How long an effect without a "length" plays: past the end of any song.
constexpr float defaultEffectLength = 10000.0f;

// A format-2 modifier that does not compile: the parameter it belongs to, its text and why.
struct ModifierProblem {
    std::string parameter;
    std::string text;
    FormulaProblem problem;
};

// One timeline entry: plays a resource inside a window of song time, with fades,
// a draw layer, static parameters and per-frame modifiers driven by the spectrum bands.
class CEffect {
public:
    CEffect();
    ~CEffect();
    // The modulations point into the effect's own maps.
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    void setResource(CResource* value);
    void setStart(float value);
    float getStart();
    void setLength(float value);
    void setFadeIn(float value);
    void setFadeOut(float value);
    void setLayer(unsigned value);
    unsigned getLayer();
    // The demo's band buffer; elements 0 to 9 are read.
    void setFFT(float* value);
    bool hasStarted();
    void setResourceAttribute(std::string name, std::string value);
    void setResourceAttributeModifier(std::string name, std::string text);
    // Format 2: the seconds over which the modifier of `name` is smoothed (0: not at all).
    void setResourceAttributeSmoothing(std::string name, float seconds);
    // Format 2: smoothing with its own seconds for a rising value and for a falling one.
    void setResourceAttributeResponse(std::string name, float attack, float release);
    // Format 2: the song's normalised bands and hits of the frame, filled by the demo like
    // the band buffer; without it they read as silence.
    void setMusicFrame(const MusicFrame* value);
    // Format 2: the demo's tracks, variables of every modifier. Give them before the
    // modifiers compile; they must outlive the effect.
    void setTracks(TrackSet* value);
    // How fades and modifiers read; format 1 until set. Give it before the modifiers compile.
    void setScriptFormat(ScriptFormat format, const ScriptTempo& tempo = ScriptTempo());
    ScriptFormat getScriptFormat() const { return format; }
    // Format 2: compiles every non-empty modifier once. Those that do not parse are dropped,
    // so their parameters keep their static values; their problems are returned. Play
    // compiles on its own when the modifiers changed since.
    std::vector<ModifierProblem> compileModifiers();
    // Forwards straight to the resource.
    void setParam(std::string name, std::string value);

    // startTime <= t < startTime + length, in float arithmetic.
    bool isPlaying(float t);
    void play(float t);
    // Hands the static parameters and the window to the resource and starts it.
    void start();
    // Format 1: sends base value x modifier value for every modulated parameter.
    void updateEffectModifiers();
    // Format 2: sends each compiled expression's value, smoothed where asked, at song time t.
    void updateFormulaModifiers(float t);
    // What each modifier gave on the last frame, by parameter: in format 1 every non-empty
    // one (its value times the effect's), in format 2 every one that compiled.
    FormulaReadings modifierReadings() const;
    // The alpha the fades give at song time t inside the window, in the effect's format.
    float fadeAlpha(float t) const;
    void init();
    void deInit();

    CResource* resource;
    // Ordered by name: parameters reach the resource in ascending byte order.
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> modifiers;
    MathExpression expression;
    unsigned layer;
    float fadeIn;
    float fadeOut;
    float startTime;
    float length;
    float alpha;
    bool started;
    float* fft;

private:
    // The modulated parameters as the frame loop needs them: the base value read once, not
    // parsed again every frame. Rebuilt after either map changes.
    struct Modulation {
        const std::string* name;
        const std::string* formula;
        double base;
        // The last frame's value, for the development overlay.
        bool played = false;
        double sent = 0;
    };
    void rebuildModulations();
    FormulaReadings scalingReadings() const;
    std::vector<Modulation> modulations;
    bool modulationsChanged = true;

    ScriptFormat format = ScriptFormat::One;
    ScriptTempo tempo;
    // Attack and release seconds by parameter.
    std::map<std::string, std::pair<float, float>> smoothings;
    const MusicFrame* music = nullptr;
    TrackSet* tracks = nullptr;
    // A compiled format-2 modifier. Held by pointer: its parser reads `base` by address.
    struct FormulaModulation {
        const std::string* name;
        // The text compiled, kept as it was should the modifier change before the next compile.
        std::string expression;
        double base;
        std::unique_ptr<ModifierFormula> formula;
        SongTimeSmoother smoother;
        // The last frame's values, before and after smoothing, for the development overlay.
        bool played = false;
        double unsmoothed = 0;
        double sent = 0;
        // The value as text, kept so its buffer is reused every frame.
        std::string sentText;
    };
    // Read by address by every parser of this effect.
    FormulaInputs formulaInputs;
    std::vector<std::unique_ptr<FormulaModulation>> formulaModulations;
};
