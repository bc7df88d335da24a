#pragma once
#include "MathExpression.h"

#include <map>
#include <string>
#include <vector>

class CResource;

// The names by which modifier formulas read the spectrum bands: "m#fft0" to "m#fft9" for
// bands 0 to 9; band 0 is also "m#fft".
const std::string& bandVariableName(int band);
// The band a formula variable reads, or -1 when the name is none of those.
int bandOfVariable(const std::string& name);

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
    // Forwards straight to the resource.
    void setParam(std::string name, std::string value);

    // startTime <= t < startTime + length, in float arithmetic.
    bool isPlaying(float t);
    void play(float t);
    // Hands the static parameters and the window to the resource and starts it.
    void start();
    // Sends base value x modifier value for every modulated parameter.
    void updateEffectModifiers();
    // The alpha the fades give at song time t inside the window.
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
    };
    void rebuildModulations();
    std::vector<Modulation> modulations;
    bool modulationsChanged = true;
};
