#include "CEffect.h"

#include "CResource.h"

#include <array>
#include <cstdio>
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

// The fades divide song times; a zero divisor (t = 0 inside a fade-out, or a fade-in
// ending at time 0) would give NaN, so it reads as fully faded out.
float ratio(float numerator, float denominator) {
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

std::string formatFixed(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

}  // namespace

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
}

void CEffect::setResourceAttributeModifier(std::string name, std::string text) {
    modifiers[std::move(name)] = std::move(text);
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
        expression.setVar("m#fft", fft[0]);
    }
    for (const auto& modifier : modifiers) {
        const std::string& name = modifier.first;
        if (modifier.second.empty()) continue;
        expression.setExpression(modifier.second);
        const double factor = expression.value();
        const auto staticValue = params.find(name);
        const double base = staticValue == params.end() ? 0.0 : std::atof(staticValue->second.c_str());
        resource->setParam(name, formatFixed(base * factor));
    }
}

void CEffect::init() {}

void CEffect::deInit() {}
