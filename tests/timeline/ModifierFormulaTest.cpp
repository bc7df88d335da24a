/*
 * Checks ModifierFormula, which compiles a modifier text once and then evaluates it each frame
 * against the frame inputs, the static base value and the script tempo. The inputs and base are
 * read when value() runs, so changes made after compile show up. FormulaRig sets up one frame of
 * those inputs, and compile reports failure through a FormulaProblem holding a message and an
 * offset. Further cases cover which bands a formula reads, the normalised-band, hit and track
 * inputs, and the rules for track names.
 */
#include "KeyTrack.h"
#include "ModifierFormula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One frame's inputs: band 0 at 0.05, band 3 at 0.5, song time 62 of an effect that started
// at 60, the static value 2, and 120 beats per minute when a tempo is given.
struct FormulaRig {
    // With song time 62 and effect start 60, local is 2. At 120 beats per minute, 62 s gives beat
    // 124.
    explicit FormulaRig(double beatsPerMinute = 0) {
        tempo.beatsPerMinute = beatsPerMinute;
        frame[0] = 0.05f;
        frame[3] = 0.5f;
        inputs.setFrame(frame, 62.0f, 60.0f, tempo);
    }
    // The formula reads the rig's inputs and base when it evaluates, so the rig must stay alive
    // and in place while the formula is used.
    ModifierFormula make() { return ModifierFormula(inputs, base, tempo); }

    ScriptTempo tempo;
    float frame[spectrumBandCount] = {};
    FormulaInputs inputs;
    double base = 2;
};

}  // namespace

TEST(ModifierFormula, ExpressionsGiveTheParametersValue) {
    struct Case {
        const char* text;
        double value;
    };
    // Worked: base × (1 + 4 × 0.05) = 2.4. mod(-1, 4) is 3, so the sum is 3 + 1. fract(-0.25) is
    // 0.75, so 2 + 3 + 0.75. smoothstep(0, 8, 2) has u = 0.25, giving 0.15625. smoothstep(3, 3, 2)
    // gives 0 next to step(2, 2) = 1 and step(3, 2) = 0. Reversed bounds in clamp and linstep
    // still give the results shown.
    const std::vector<Case> cases = {
        {"0.5", 0.5},
        {"base * (1 + 4*band0)", 2.4},
        {"clamp(band0*20, 0, 1)", 1.0},
        {"clamp(band0*10, 0, 1)", 0.5},
        {"m#fft0 + m#fft + band3 + m#fft3", 1.1},
        {"t", 62.0},
        {"local", 2.0},
        {"min(band0, band3) + max(1, 2, 3)", 3.05},
        {"abs(-2) + sqrt(16) + pow(2, 3) + 2^2", 18.0},
        {"floor(2.7) + ceil(2.2) + fract(-0.25)", 5.75},
        {"mod(-1, 4) + mod(9, 4)", 4.0},
        {"sin(0) + cos(0)", 1.0},
        {"band3 > 0.4 ? base : 0", 2.0},
        {"band3 >= 0.6", 0.0},
        {"band3 == 0.5 && band0 != 0", 1.0},
        {"linstep(1, 3, local)", 0.5},
        {"linstep(3, 1, local)", 0.5},
        {"smoothstep(0, 4, local)", 0.5},
        {"smoothstep(0, 8, local)", 0.15625},
        {"smoothstep(3, 3, local) + step(2, local) + step(3, local)", 1.0},
        {"mix(10, 20, band3)", 15.0},
        {"clamp(5, 1, 0)", 0.0},
        {"_pi > 3.14", 1.0},
    };
    for (const Case& c : cases) {
        FormulaRig rig;
        ModifierFormula formula = rig.make();
        FormulaProblem problem;
        ASSERT_TRUE(formula.compile(c.text, problem)) << c.text << ": " << problem.text;
        EXPECT_NEAR(formula.value(), c.value, 1e-6) << c.text;
    }
}

TEST(ModifierFormula, ReadsTheInputsOfEachNewFrame) {
    FormulaRig rig;
    ModifierFormula formula = rig.make();
    FormulaProblem problem;
    // After compile, the new frame and base apply: 5 + 0 + (70 - 60) = 15. A null band buffer
    // reads as zeros, so 5 + 0 + 1 = 6.
    ASSERT_TRUE(formula.compile("base + band0 + local", problem));
    const float quiet[spectrumBandCount] = {};
    rig.inputs.setFrame(quiet, 70.0f, 60.0f, rig.tempo);
    rig.base = 5;
    EXPECT_DOUBLE_EQ(formula.value(), 15.0);
    rig.inputs.setFrame(nullptr, 61.0f, 60.0f, rig.tempo);
    EXPECT_DOUBLE_EQ(formula.value(), 6.0) << "no band buffer reads as silence";
}

TEST(ModifierFormula, BeatAndBarCountFromSongTimeZeroWithATempo) {
    FormulaRig rig(120);
    ModifierFormula formula = rig.make();
    FormulaProblem problem;
    // 62 s at 120 beats per minute: beat 124, bar 31.
    ASSERT_TRUE(formula.compile("beat + bar / 1000 + fract(beat)", problem)) << problem.text;
    EXPECT_DOUBLE_EQ(formula.value(), 124.031);
}

TEST(ModifierFormula, TextsThatDoNotCompileSayWhyAndWhere) {
    struct Case {
        const char* text;
        const char* why;
        int offset;
    };
    // Offsets are byte positions in the text; the comma case has no single place and gives -1.
    // Without a tempo, beat and bar are unknown and the message adds a hint about bpm. m#fft10
    // lies beyond the bands a modifier knows.
    const std::vector<Case> cases = {
        {"band0 *", "Unexpected end of expression", 7},
        {"foo + 1", "\"foo\" is no variable or function a modifier knows", 0},
        {"1 + beat", "\"beat\" is no variable or function a modifier knows (\"beat\" needs a \"bpm\" in the config)",
         4},
        {"bar", "\"bar\" is no variable or function a modifier knows (\"bar\" needs a \"bpm\" in the config)", 0},
        {"(band0", "Missing parenthesis", 6},
        {"base = 3", "'=' assigns; compare with '==', and give the value itself", 5},
        {"band0, band1", "the modifier gives 2 values separated by ','; it must give one", -1},
        {"clamp(band0, 1)", "Too few parameters for function \"clamp\"", 14},
        {"m#fft10", "\"m#fft10\" is no variable or function a modifier knows", 0},
    };
    for (const Case& c : cases) {
        // No tempo in the config: no beat and no bar.
        FormulaRig rig;
        ModifierFormula formula = rig.make();
        FormulaProblem problem;
        EXPECT_FALSE(formula.compile(c.text, problem)) << c.text;
        EXPECT_EQ(problem.text, c.why) << c.text;
        EXPECT_EQ(problem.offset, c.offset) << c.text;
    }
}

TEST(ModifierFormula, KnowsWhichBandsItReads) {
    FormulaRig rig;
    ModifierFormula formula = rig.make();
    FormulaProblem problem;
    // bandsRead lists each band once in ascending order; m#fft and norm count as band 0, and t
    // reads no band.
    ASSERT_TRUE(formula.compile("band3 * m#fft + m#fft0 + t", problem));
    EXPECT_EQ(formula.bandsRead(), (std::vector<int>{0, 3}));
    ASSERT_TRUE(formula.compile("norm7 * hit5 + norm", problem));
    EXPECT_EQ(formula.bandsRead(), (std::vector<int>{0, 5, 7})) << "normalised and as hits";
}

TEST(ModifierFormula, ReadsNormalisedBandsHitsAndTracks) {
    FormulaRig rig;
    MusicFrame music;
    music.norm[0] = 0.5f;
    music.norm[4] = 0.25f;
    music.hit[0] = 0.75f;
    music.sinceHit[2] = 0.5;
    rig.inputs.setMusic(&music);
    TrackSet tracks;
    tracks.add("glow", {{0, 0}, {100, 100}});
    tracks.moveTo(62);
    struct Case {
        const char* text;
        double value;
    };
    // hit(band, seconds) gives exp(-sinceHit / seconds): 0.5 s since the hit over 0.5 gives e^-1,
    // and over 0.25 gives e^-2. Band 1, left at its default, gives 0, as do band 12, band 2.5 and
    // a zero time. The glow track at 62 over keys 0→0 and 100→100 reads 62, halved to 31.
    const std::vector<Case> cases = {
        {"norm + norm0 + norm4", 1.25},
        {"hit0 + hit1", 0.75},
        {"hit(2, 0.5)", std::exp(-1.0)},
        {"hit(2, 0.25)", std::exp(-2.0)},
        {"hit(1, 0.25)", 0},
        {"hit(12, 0.25) + hit(2.5, 0.25) + hit(2, 0)", 0},
        {"glow / 2", 31},
    };
    for (const Case& c : cases) {
        // The track set is passed as a fourth argument so track names can be compiled as
        // variables.
        ModifierFormula formula(rig.inputs, rig.base, rig.tempo, &tracks);
        FormulaProblem problem;
        ASSERT_TRUE(formula.compile(c.text, problem)) << c.text << ": " << problem.text;
        EXPECT_NEAR(formula.value(), c.value, 1e-12) << c.text;
    }
    // hit(band, seconds) follows the song, never folded into a constant when it compiles.
    ModifierFormula formula(rig.inputs, rig.base, rig.tempo, &tracks);
    FormulaProblem problem;
    ASSERT_TRUE(formula.compile("hit(2, 0.5)", problem));
    music.sinceHit[2] = 0;
    rig.inputs.setMusic(&music);
    EXPECT_EQ(formula.value(), 1.0);
    rig.inputs.setMusic(nullptr);
    EXPECT_EQ(formula.value(), 0.0) << "no music: silence";
}

TEST(ModifierFormula, TrackNamesMustBeNamesNoBuiltInTakes) {
    // Formula names are identifiers: a letter or underscore first, then letters, digits or
    // underscores. The built-in list holds every variable and function a formula knows, and a
    // track name must not appear in it.
    for (const char* name : {"glow", "_a", "x2", "Zoom_1"}) EXPECT_TRUE(isFormulaName(name)) << name;
    for (const char* name : {"", "2x", "a-b", "m#fft", "a b"}) EXPECT_FALSE(isFormulaName(name)) << name;
    const std::vector<std::string>& builtIn = formulaBuiltInNames();
    for (const char* name :
         {"t", "local", "base", "beat", "bar", "band0", "norm", "norm9", "hit3", "hit", "clamp", "sin", "_pi"}) {
        EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), name), builtIn.end()) << name;
    }
    EXPECT_EQ(std::find(builtIn.begin(), builtIn.end(), "glow"), builtIn.end());
}
