#include "BandVariables.h"
#include "FuzzBytes.h"
#include "FuzzTargets.h"
#include "MathExpression.h"
#include "ModifierFormula.h"
#include "SongTimeSmoother.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int framesPlayed = 4;

// Everything a modifier reads on the frames it is played, from the front of the input.
struct ModifierFrames {
    float bands[framesPlayed][spectrumBandCount];
    float songTimes[framesPlayed];
    double base;
    double smoothSeconds;
    ScriptTempo tempo;
};

ModifierFrames readFrames(FuzzBytes& input) {
    ModifierFrames frames;
    for (int frame = 0; frame < framesPlayed; ++frame) {
        for (float& band : frames.bands[frame]) band = static_cast<float>(input.takeBetween(0, 1));
        // Song times may go back: a seek restarts the smoothing.
        frames.songTimes[frame] = static_cast<float>(input.takeBetween(-10, 600));
    }
    frames.base = input.takeBetween(-1000, 1000);
    frames.smoothSeconds = input.takeBetween(-1, 5);
    frames.tempo.beatsPerMinute = input.takeBetween(-10, 400);
    return frames;
}

// Format 1: the text as one token, a number or a band, as every format-1 effect reads it.
float formatOneValue(const std::string& text, const float* bands) {
    MathExpression expression(text);
    for (int band = 0; band < spectrumBandCount; ++band) expression.setVar(bandVariableName(band), bands[band]);
    expression.setVar(plainBandName, bands[0]);
    return expression.value();
}

// Format 2: the text compiled once, then valued and smoothed frame after frame.
double formatTwoValue(const std::string& text, const ModifierFrames& frames) {
    FormulaInputs inputs;
    double base = frames.base;
    ModifierFormula formula(inputs, base, frames.tempo);
    FormulaProblem problem;
    if (!formula.compile(text, problem)) return problem.offset;
    double sum = static_cast<double>(formula.bandsRead().size());
    SongTimeSmoother smoother(frames.smoothSeconds);
    for (int frame = 0; frame < framesPlayed; ++frame) {
        inputs.setFrame(frames.bands[frame], frames.songTimes[frame], 12.5f, frames.tempo);
        double value = formula.value();
        if (!std::isfinite(value)) value = base;
        sum += smoother.follow(value, frames.songTimes[frame]);
    }
    return sum;
}

}  // namespace

// The input: ten band values and a song time for each of four frames, the static value, the
// smoothing time and the tempo, then the modifier's text.
int fuzzModifier(const uint8_t* data, std::size_t size) {
    FuzzBytes input(data, size);
    const ModifierFrames frames = readFrames(input);
    const std::string text = input.rest();
    const double values = formatOneValue(text, frames.bands[0]) + formatTwoValue(text, frames);
    // Keeps the evaluation from being optimised away.
    if (values == 1e300) std::puts("a value of 1e300");
    return 0;
}
