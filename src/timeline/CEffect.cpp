#include "CEffect.h"

#include "CResource.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace {

const int kBandCount = 10;

// "m#fft0" .. "m#fft9", built once instead of formatted every frame.
const std::array<std::string, kBandCount>& bandNames() {
    static const std::array<std::string, kBandCount> names = [] {
        std::array<std::string, kBandCount> built;
        for (int band = 0; band < kBandCount; ++band) built[band] = "m#fft" + std::to_string(band);
        return built;
    }();
    return names;
}

// Band 0 under a name of its own as well.
const char* const plainBandName = "m#fft";

// The fades divide song times; a zero divisor (t = 0 inside a fade-out, or a fade-in
// ending at time 0) would give NaN, so it reads as fully faded out.
float ratio(float numerator, float denominator) {
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

// The text "%f" gives (fixed notation, six decimals): both round exactly, to_chars is
// several times faster, and this runs for every modulated parameter of every frame.
std::string formatFixed(double value) {
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

}  // namespace

const std::string& bandVariableName(int band) {
    return bandNames().at(static_cast<size_t>(band));
}

int bandOfVariable(const std::string& name) {
    if (name == plainBandName) return 0;
    const auto& names = bandNames();
    for (int band = 0; band < kBandCount; ++band) {
        if (names[band] == name) return band;
    }
    return -1;
}

CEffect::CEffect()
    : resource(nullptr),
      layer(0),
      fadeIn(0.0f),
      fadeOut(0.0f),
      startTime(0.0f),
      length(10000.0f),
      alpha(1.0f),
      started(false),
      fft(nullptr) {}

CEffect::~CEffect() = default;

void CEffect::setResource(CResource* value) {
    resource = value;
}

void CEffect::setStart(float value) {
    startTime = value;
}

float CEffect::getStart() {
    return startTime;
}

void CEffect::setLength(float value) {
    length = value;
}

void CEffect::setFadeIn(float value) {
    fadeIn = value;
}

void CEffect::setFadeOut(float value) {
    fadeOut = value;
}

void CEffect::setLayer(unsigned value) {
    layer = value;
}

unsigned CEffect::getLayer() {
    return layer;
}

void CEffect::setFFT(float* value) {
    fft = value;
}

bool CEffect::hasStarted() {
    return started;
}

void CEffect::setResourceAttribute(std::string name, std::string value) {
    params[std::move(name)] = std::move(value);
    modulationsChanged = true;
}

void CEffect::setResourceAttributeModifier(std::string name, std::string text) {
    modifiers[std::move(name)] = std::move(text);
    modulationsChanged = true;
}

void CEffect::setParam(std::string name, std::string value) {
    resource->setParam(std::move(name), std::move(value));
}

bool CEffect::isPlaying(float t) {
    const float end = startTime + length;
    return startTime <= t && t < end;
}

void CEffect::play(float t) {
    if (!isPlaying(t)) return;
    if (!started) start();
    updateEffectModifiers();
    alpha = fadeAlpha(t);
    resource->setAlpha(alpha);
    resource->play(t);
}

float CEffect::fadeAlpha(float t) const {
    // Both ramps divide song times, not times since the effect's start: a fade-in
    // begins at startTime / (startTime + fadeIn) and a fade-out ends above 0.
    const float fadeInEnd = startTime + fadeIn;
    if (t <= fadeInEnd && fadeIn != 0.0f) return ratio(t, fadeInEnd);
    const float end = startTime + length;
    const float fadeOutStart = end - fadeOut;
    if (t >= fadeOutStart && fadeOut != 0.0f) return ratio(fadeOutStart, t);
    return 1.0f;
}

void CEffect::start() {
    started = true;
    for (const auto& param : params) resource->setParam(param.first, param.second);
    resource->setStartTime(startTime);
    resource->setEndTime(startTime + length);
    resource->start();
}

void CEffect::updateEffectModifiers() {
    // The band variables are set every frame, also without modifiers, so one set serves
    // every modifier of the frame.
    if (fft) {
        const auto& names = bandNames();
        for (int band = 0; band < kBandCount; ++band) expression.setVar(names[band], fft[band]);
        expression.setVar(plainBandName, fft[0]);
    }
    if (modulationsChanged) rebuildModulations();
    for (const Modulation& modulation : modulations) {
        expression.setExpression(*modulation.formula);
        const double factor = expression.value();
        resource->setParam(*modulation.name, formatFixed(modulation.base * factor));
    }
}

void CEffect::rebuildModulations() {
    modulations.clear();
    for (const auto& modifier : modifiers) {
        if (modifier.second.empty()) continue;
        const auto staticValue = params.find(modifier.first);
        const double base = staticValue == params.end() ? 0.0 : std::atof(staticValue->second.c_str());
        // Map entries stay where they are while the maps only grow or change values.
        modulations.push_back({&modifier.first, &modifier.second, base});
    }
    modulationsChanged = false;
}

void CEffect::init() {}

void CEffect::deInit() {}
