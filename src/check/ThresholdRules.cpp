#include "EffectRules.h"

#include "BandCurves.h"
#include "BandVariables.h"
#include "MathExpression.h"
#include "ModifierFormula.h"
#include "SceneScroll.h"
#include "ScriptSource.h"
#include "SongMusicFrame.h"
#include "SongTimeSmoother.h"
#include "WrittenParams.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// A parameter the resource compares with a level every frame: nothing happens until the
// value passes it.
struct Threshold {
    const char* keyword;
    const char* parameter;
    double level;
    // What never happens while the value stays at or below the level.
    const char* never;
};

const Threshold thresholds[] = {
    {"scenetubegreetings", "bass", GreetingsScroll::loudBass, "the map never jumps 5 rows"},
};

// The player's frames: the song is sampled as often as a 60 Hz display draws it.
constexpr double framesPerSecond = 60;

// The parameter child of an effect that a modifier drives, as the loader keeps it: the
// last one of that name.
const TiXmlElement* modulatedParam(const TiXmlElement& effect, const std::string& name) {
    const EffectParam* found = nullptr;
    const std::vector<EffectParam> params = effectParams(effect);
    for (const EffectParam& child : params) {
        if (child.param.name == name) found = &child;
    }
    return found && found->modifier && *found->modifier->Value() ? found->element : nullptr;
}

// The song's frames an effect plays: the samples at song times inside its window.
struct FrameSpan {
    std::size_t first;
    std::size_t end;
};

FrameSpan framesPlayed(const TimelineBar& bar, const BandCurves& song) {
    const auto index = [&song](double t) {
        const double clamped = std::clamp(std::ceil(t / song.step), 0.0, static_cast<double>(song.samples.size()));
        return static_cast<std::size_t>(clamped);
    };
    return {index(bar.start), index(static_cast<double>(bar.start) + bar.length)};
}

// The largest value the effect's modifier sends over its frames, as the player computes
// it; empty when the format-2 formula does not compile (told of already) or no frame plays.
// Seconds of smoothing a <param> gives, `otherwise` when it has none.
double secondsOf(const TiXmlElement& param, const char* name, double otherwise) {
    const char* written = param.Attribute(name);
    return written ? std::atof(written) : otherwise;
}

std::optional<double> largestSent(const CheckContext& context, const CheckedEffect& effect, const TiXmlElement& param,
                                  const BandCurves& song, const SongAnalysis& analysis) {
    const FrameSpan frames = framesPlayed(effect.bar, song);
    if (frames.first >= frames.end) return std::nullopt;
    const std::string text = param.Attribute("modifier");
    double base = std::atof(attributeText(param, "value").c_str());
    double largest = -HUGE_VAL;
    if (context.scriptFormat == ScriptFormat::Two) {
        FormulaInputs inputs;
        ModifierFormula formula(inputs, base, context.tempo);
        FormulaProblem problem;
        if (!formula.compile(text, problem)) return std::nullopt;
        // `smooth` gives both sides; `attack` and `release` each take their own.
        const double smooth = secondsOf(param, "smooth", 0);
        SongTimeSmoother smoother(secondsOf(param, "attack", smooth), secondsOf(param, "release", smooth));
        MusicFrame music;
        for (std::size_t i = frames.first; i < frames.end; ++i) {
            const float t = static_cast<float>(static_cast<double>(i) * song.step);
            readMusicFrame(analysis, song.samples[i].data(), t, music);
            inputs.setMusic(&music);
            inputs.setFrame(song.samples[i].data(), t, effect.bar.start, context.tempo);
            double value = formula.value();
            if (!std::isfinite(static_cast<float>(value))) value = base;
            largest = std::max(largest, smoother.follow(value, t));
        }
        return largest;
    }
    MathExpression expression;
    expression.setExpression(text);
    for (std::size_t i = frames.first; i < frames.end; ++i) {
        const std::array<float, spectrumBandCount>& bands = song.samples[i];
        for (int band = 0; band < spectrumBandCount; ++band) expression.setVar(bandVariableName(band), bands[band]);
        expression.setVar(plainBandName, bands[0]);
        largest = std::max(largest, base * expression.value());
    }
    return largest;
}

void checkThreshold(CheckContext& context, const CheckedEffect& effect, const Threshold& threshold,
                    const BandCurves& song, const SongAnalysis& analysis) {
    const TiXmlElement* param = modulatedParam(*effect.element, threshold.parameter);
    if (!param) return;
    const TimelineBar& bar = effect.bar;
    const std::optional<double> largest = largestSent(context, effect, *param, song, analysis);
    if (!largest || static_cast<float>(*largest) > threshold.level) return;
    const double end = std::min(static_cast<double>(bar.start) + bar.length, context.songSeconds);
    // Format 1 sends the value times the modifier: the value scales the peak with it.
    const double base = std::atof(attributeText(*param, "value").c_str());
    std::string hint = "scale the modifier up: the " + bar.typeKeyword + " compares \"" + threshold.parameter +
                       "\" with " + shownNumber(threshold.level) + " on every frame";
    if (context.scriptFormat == ScriptFormat::One && base > 0 && *largest > 0) {
        hint = "a \"value\" above " + shownNumber(base * threshold.level / *largest) + " lifts it past " +
               shownNumber(threshold.level) + " on the loudest frame";
    }
    context.report.warning(positionOfAttribute(*param, "modifier"),
                           "\"" + std::string(threshold.parameter) + "\" reaches at most " + shownNumber(*largest) +
                               " from " + shownNumber(bar.start) + " s to " + shownNumber(end) +
                               " s: the song never lifts it past " + shownNumber(threshold.level) + ", so " +
                               threshold.never,
                           hint);
}

}  // namespace

void checkThresholds(CheckContext& context, const std::vector<CheckedEffect>& drawOrder) {
    // Analysing a whole song's bands takes longer than loading a demo: left to the check command.
    if (!(context.songSeconds > 0) || context.files.demoLoaded()) return;
    // Analysed once, when the first effect needs it.
    std::optional<BandCurves> song;
    SongAnalysis analysis;
    for (const CheckedEffect& effect : drawOrder) {
        if (!(effect.bar.length > 0) || effect.bar.start >= context.songSeconds) continue;
        for (const Threshold& threshold : thresholds) {
            if (effect.resource->keyword != threshold.keyword) continue;
            if (!song) song = analyseSongBands(context.files.resolve(context.songPath), framesPerSecond, &analysis);
            checkThreshold(context, effect, threshold, *song, analysis);
        }
    }
}
