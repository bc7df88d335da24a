/*
 * One effect on the timeline. It holds a resource together with its start, length, fades, layer,
 * static parameters and modifier texts. The first play within [start, start + length) starts the
 * resource with the static parameters. Every play after that recomputes the modulated parameters,
 * sends them as text, sets the fade alpha and plays the resource. Format 2 compiles each modifier
 * into a ModifierFormula fed by spectrum, music, tempo and tracks, with optional smoothing.
 * Otherwise one expression scales each static value. Setters that touch parameters, modifiers,
 * smoothing, tracks or format set modulationsChanged, so the lists are rebuilt on the next play.
 */
#include "CEffect.h"

#include "CResource.h"
#include "Fades.h"
#include "FormulaValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The text "%f" gives (fixed notation, six decimals): both round exactly, to_chars is
// several times faster, and this runs for every modulated parameter of every frame.
std::string formatFixed(double value) {
    // The largest finite double written in fixed notation has 309 integer digits, so with a sign,
    // a point and six decimals it fits in 400 bytes.
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

}  // namespace

// started begins false, so the first play() within range calls start().
CEffect::CEffect()
    : resource(nullptr),
      layer(0),
      fadeIn(0.0f),
      fadeOut(0.0f),
      startTime(0.0f),
      length(defaultEffectLength),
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

// In format 1 a static value also becomes a modifier's base, read with atof when the list is
// rebuilt; text that is no number gives a base of 0.
void CEffect::setResourceAttribute(std::string name, std::string value) {
    params[std::move(name)] = std::move(value);
    modulationsChanged = true;
}

void CEffect::setResourceAttributeModifier(std::string name, std::string text) {
    modifiers[std::move(name)] = std::move(text);
    modulationsChanged = true;
}

// Equal attack and release.
void CEffect::setResourceAttributeSmoothing(std::string name, float seconds) {
    setResourceAttributeResponse(std::move(name), seconds, seconds);
}

void CEffect::setResourceAttributeResponse(std::string name, float attack, float release) {
    smoothings[std::move(name)] = {attack, release};
    modulationsChanged = true;
}

void CEffect::setMusicFrame(const MusicFrame* value) {
    music = value;
}

void CEffect::setTracks(TrackSet* value) {
    tracks = value;
    modulationsChanged = true;
}

void CEffect::setScriptFormat(ScriptFormat value, const ScriptTempo& scriptTempo) {
    format = value;
    tempo = scriptTempo;
    modulationsChanged = true;
}

// Goes straight to the resource, which must already be set.
void CEffect::setParam(std::string name, std::string value) {
    resource->setParam(std::move(name), std::move(value));
}

// The interval is half-open. With a start of 10 and a length of 5, the effect plays at 10 and at
// 14.9 but not at 15.
bool CEffect::isPlaying(float t) {
    const float end = startTime + length;
    return startTime <= t && t < end;
}

// The order matters: the static parameters reach the resource in start() before the first
// modulated values overwrite them, and alpha and parameters are set before the resource plays the
// frame.
void CEffect::play(float t) {
    if (!isPlaying(t)) return;
    if (!started) start();
    if (format == ScriptFormat::Two) {
        updateFormulaModifiers(t);
    } else {
        updateEffectModifiers();
    }
    alpha = fadeAlpha(t);
    resource->setAlpha(alpha);
    resource->play(t);
}

float CEffect::fadeAlpha(float t) const {
    if (format == ScriptFormat::Two) return linearFadeAlpha(t, startTime, length, fadeIn, fadeOut);
    return ratioFadeAlpha(t, startTime, length, fadeIn, fadeOut);
}

// Every static parameter is sent before the times are set and before the resource's start().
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
        for (int band = 0; band < spectrumBandCount; ++band) expression.setVar(bandVariableName(band), fft[band]);
        expression.setVar(plainBandName, fft[0]);
    }
    if (modulationsChanged) rebuildModulations();
    // One evaluator is shared and its expression swapped for each modulation. With a base of "2.5"
    // and a formula giving 0.4, the value 1 is sent as "1.000000".
    for (Modulation& modulation : modulations) {
        expression.setExpression(*modulation.formula);
        const double factor = expression.value();
        modulation.sent = modulation.base * factor;
        modulation.played = true;
        resource->setParam(*modulation.name, formatFixed(modulation.sent));
    }
}

// Empty modifier texts are skipped, and a parameter without a static value gets a base of 0.
void CEffect::rebuildModulations() {
    modulations.clear();
    for (const auto& modifier : modifiers) {
        if (modifier.second.empty()) continue;
        const auto staticValue = params.find(modifier.first);
        const double base = staticValue == params.end() ? 0.0 : std::atof(staticValue->second.c_str());
        // Map entries stay where they are while the maps only grow or change values.
        modulations.push_back({&modifier.first, &modifier.second, base, false, 0.0});
    }
    modulationsChanged = false;
}

// modulationsChanged is cleared before compiling. A modifier that fails is left out of the list
// and reported, and is not recompiled every frame until something changes again.
std::vector<ModifierProblem> CEffect::compileModifiers() {
    std::vector<ModifierProblem> problems;
    // Format 1 builds its own list when it next plays.
    if (format != ScriptFormat::Two) return problems;
    formulaModulations.clear();
    modulationsChanged = false;
    for (const auto& modifier : modifiers) {
        if (modifier.second.empty()) continue;
        auto modulation = std::make_unique<FormulaModulation>();
        modulation->name = &modifier.first;
        modulation->expression = modifier.second;
        const auto staticValue = params.find(modifier.first);
        modulation->base = staticValue == params.end() ? 0.0 : std::atof(staticValue->second.c_str());
        const auto smoothing = smoothings.find(modifier.first);
        if (smoothing != smoothings.end()) {
            modulation->smoother = SongTimeSmoother(smoothing->second.first, smoothing->second.second);
        }
        modulation->formula = std::make_unique<ModifierFormula>(formulaInputs, modulation->base, tempo, tracks);
        FormulaProblem problem;
        if (!modulation->formula->compile(modifier.second, problem)) {
            problems.push_back({modifier.first, modifier.second, problem});
            continue;
        }
        formulaModulations.push_back(std::move(modulation));
    }
    return problems;
}

void CEffect::updateFormulaModifiers(float t) {
    // The inputs are set before tracks move and before any formula is read, so every formula of
    // the frame sees the same time and music.
    if (modulationsChanged) compileModifiers();
    formulaInputs.setFrame(fft, t, startTime, tempo);
    formulaInputs.setMusic(music);
    if (tracks) tracks->moveTo(t);
    for (const std::unique_ptr<FormulaModulation>& modulation : formulaModulations) {
        // The value is tested after narrowing to float. For example, 1e39 is finite as a double
        // but infinite as a float, so it also falls back to the base.
        double value = modulation->formula->value();
        // 0/0, sqrt(-1) or an overflow would reach the resource as a size or a speed it
        // cannot use: the static value stands in for that frame.
        if (!std::isfinite(static_cast<float>(value))) value = modulation->base;
        modulation->unsmoothed = value;
        // The smoother gets the checked value and the song time, and sentText is rewritten in
        // place for each frame.
        modulation->sent = modulation->smoother.follow(value, t);
        modulation->played = true;
        formatFormulaValue(modulation->sent, modulation->sentText);
        resource->setParam(*modulation->name, modulation->sentText);
    }
}

// Every non-empty modifier appears, unplayed at first. Sent values come only from modulations
// already played, and only when the list is current.
FormulaReadings CEffect::scalingReadings() const {
    FormulaReadings readings;
    for (const auto& modifier : modifiers) {
        if (!modifier.second.empty()) readings[modifier.first] = {false, modifier.second, 0, 0};
    }
    // A list built before the modifiers last changed tells of modifiers no longer there.
    if (modulationsChanged) return readings;
    for (const Modulation& modulation : modulations) {
        if (!modulation.played) continue;
        FormulaReading& reading = readings[*modulation.name];
        reading.played = true;
        reading.sent = reading.unsmoothed = modulation.sent;
    }
    return readings;
}

// In format 2 only compiled modulations appear, so a modifier that failed to compile or has empty
// text is absent.
FormulaReadings CEffect::modifierReadings() const {
    if (format != ScriptFormat::Two) return scalingReadings();
    FormulaReadings readings;
    for (const std::unique_ptr<FormulaModulation>& modulation : formulaModulations) {
        readings[*modulation->name] = {modulation->played, modulation->expression, modulation->sent,
                                       modulation->unsmoothed};
    }
    return readings;
}

void CEffect::init() {}

void CEffect::deInit() {}
