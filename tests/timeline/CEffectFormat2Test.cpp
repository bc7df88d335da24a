/*
 * Tests how a format-2 CEffect turns per-parameter modifier expressions into the values it sends
 * its resource. Each test uses a Format2Rig whose RecordingResource logs calls as text. Tests set
 * static values and modifiers, call compileModifiers before playing, and change band values in the
 * rig's buffer between frames. They then compare the logged parameter text, the alpha the resource
 * saw, or the effect's modifier readings.
 */
#include "CEffect.h"
#include "FormulaValueText.h"
#include "RecordingResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

namespace {

// A format-2 effect from song time 10 for 10 seconds, bound to a recording resource and a
// band buffer of its own.
struct Format2Rig {
    explicit Format2Rig(double beatsPerMinute = 0) {
        effect.setResource(&resource);
        effect.setFFT(bands);
        // Song time 10 to 20, logged later as "start 10..20".
        effect.setStart(10);
        effect.setLength(10);
        ScriptTempo tempo;
        tempo.beatsPerMinute = beatsPerMinute;
        effect.setScriptFormat(ScriptFormat::Two, tempo);
    }
    // The value text the resource received last for `name` on the frame at t (on a first
    // frame the static value comes first, with the start).
    std::string sentAt(float t, const std::string& name) {
        // Clears earlier calls so the scan below sees only this frame's.
        resource.take();
        effect.play(t);
        const std::string prefix = "param " + name + "=";
        // Never a number, so a parameter that was not sent fails the comparison visibly.
        std::string sent = "(nothing sent)";
        // A later match overwrites an earlier one, so the modified value wins over a first frame's
        // static value.
        for (const std::string& call : resource.take()) {
            if (call.compare(0, prefix.size(), prefix) == 0) sent = call.substr(prefix.size());
        }
        return sent;
    }
    RecordingResource resource;
    float bands[512] = {};
    CEffect effect;
};

}  // namespace

TEST(CEffectFormat2, TheExpressionsValueIsTheParametersValue) {
    struct Case {
        const char* what;
        const char* staticValue;  // null: none
        const char* modifier;
        float band0;
        float t;
        const char* sent;
    };
    // Worked values: 2 * (1 + 4 * 0.05) = 2.4; clamp(0.08 * 20 = 1.6, 0, 1) = 1; local at 12.5 is
    // 12.5 - 10 = 2.5; t / 2 = 6.25. In the last three, 1 / 0, the root of a negative, and 1e60
    // each fall back to the static value 3.
    const std::vector<Case> cases = {
        {"base plus an offset from band 0", "2", "base * (1 + 4*band0)", 0.05f, 11, "2.4"},
        {"a clamped band without a static value", nullptr, "clamp(band0*20, 0, 1)", 0.08f, 11, "1"},
        {"time since the effect's start", "0", "local", 0, 12.5f, "2.5"},
        {"song time", "0", "t / 2", 0, 12.5f, "6.25"},
        {"a negative value", "1", "-band0", 0.05f, 11, "-0.05"},
        {"a large value keeps its digits for whole-number parameters", "1", "1000000", 0, 11, "1000000"},
        {"a small value keeps its digits", "1", "0.0000001", 0, 11, "0.0000001"},
        {"a division by zero gives the static value", "3", "1 / band0", 0, 11, "3"},
        {"no number gives the static value", "3", "sqrt(-1 - band0)", 0, 11, "3"},
        {"too large for the parameter gives the static value", "3", "1e30 * 1e30", 0, 11, "3"},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so no case's state reaches the next.
        Format2Rig rig;
        if (c.staticValue) rig.effect.setResourceAttribute("level", c.staticValue);
        rig.effect.setResourceAttributeModifier("level", c.modifier);
        // The modifier must compile, or the static value would be sent for that reason instead.
        ASSERT_TRUE(rig.effect.compileModifiers().empty()) << c.what;
        rig.bands[0] = c.band0;
        EXPECT_EQ(rig.sentAt(c.t, "level"), c.sent) << c.what;
    }
}

TEST(CEffectFormat2, BeatsFollowTheConfigsTempo) {
    Format2Rig rig(90);
    rig.effect.setResourceAttributeModifier("phase", "fract(beat) + floor(bar)");
    ASSERT_TRUE(rig.effect.compileModifiers().empty());
    // 12 s at 90 beats per minute: beat 18, bar 4.5.
    EXPECT_EQ(rig.sentAt(12, "phase"), "4");
    // 12.5 s is 18.75 beats and bar 4.6875, so 0.75 + 4; beats count from song time, not from the
    // effect's start.
    EXPECT_EQ(rig.sentAt(12.5f, "phase"), "4.75");
}

TEST(CEffectFormat2, AModifierThatDoesNotParseLeavesTheStaticValue) {
    Format2Rig rig;
    rig.effect.setResourceAttribute("speed", "2");
    rig.effect.setResourceAttributeModifier("speed", "band0 *");
    rig.effect.setResourceAttribute("zoom", "1");
    rig.effect.setResourceAttributeModifier("zoom", "base + band0");
    rig.effect.setResourceAttributeModifier("empty", "");
    const std::vector<ModifierProblem> problems = rig.effect.compileModifiers();
    // Only speed fails: zoom compiles, and the empty modifier is not reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].parameter, "speed");
    EXPECT_EQ(problems[0].text, "band0 *");
    EXPECT_EQ(problems[0].problem.text, "Unexpected end of expression");
    // 7 is the length of "band0 *", the end of its text.
    EXPECT_EQ(problems[0].problem.offset, 7);

    rig.bands[0] = 0.5f;
    rig.effect.play(11);
    rig.effect.play(12);
    // The first frame sends the static values, then the start, then zoom = 1 + 0.5 before play.
    // Speed, whose modifier failed, is never sent again.
    const Calls expected = {"param speed=2",   "param zoom=1",   "start 10..20",   "param zoom=1.5",
                            "play 11 alpha 1", "param zoom=1.5", "play 12 alpha 1"};
    EXPECT_EQ(rig.resource.take(), expected);
}

TEST(CEffectFormat2, SmoothingFollowsTheValueOverSongTimeAndStartsAfreshOnASeekBack) {
    Format2Rig rig;
    rig.effect.setResourceAttributeModifier("level", "band0");
    rig.effect.setResourceAttributeSmoothing("level", 0.1f);
    rig.effect.compileModifiers();
    EXPECT_EQ(rig.sentAt(11, "level"), "0") << "a fresh start takes the value";
    rig.bands[0] = 1;
    // Band 0 rose from 0 to 1 over the 0.1 s since, one time constant: the filter's answer
    // to that ramp is exp(-1), far behind it.
    EXPECT_NEAR(std::atof(rig.sentAt(11.1f, "level").c_str()), std::exp(-1.0), 1e-5);
    rig.bands[0] = 0.25f;
    // 10.5 is earlier than the last frame at 11.1, so the filter restarts and sends 0.25
    // unsmoothed.
    EXPECT_EQ(rig.sentAt(10.5f, "level"), "0.25") << "a seek back starts afresh";
}

TEST(CEffectFormat2, FadesAreLinearRamps) {
    Format2Rig rig;
    rig.effect.setFadeIn(2);
    rig.effect.setFadeOut(4);
    struct Frame {
        float t;
        float alpha;
    };
    // Fade-in runs from 10 to 12, so at 11 alpha is 0.5. Fade-out runs from 16 to 20, so at 19 a
    // quarter remains. At 14 the effect is between fades, so alpha is 1.
    for (const Frame frame : {Frame{10, 0}, Frame{11, 0.5f}, Frame{14, 1}, Frame{19, 0.25f}}) {
        rig.effect.play(frame.t);
        EXPECT_FLOAT_EQ(rig.resource.alpha, frame.alpha) << frame.t;
    }
}

// The development overlay reads what each modifier gave: the text compiled and the value
// before and after smoothing, the sent one exactly as the resource received it.
TEST(CEffectFormat2, ReadingsTellWhatEachCompiledModifierGaveOnTheLastFrame) {
    Format2Rig rig;
    rig.effect.setResourceAttribute("speed", "2");
    rig.effect.setResourceAttributeModifier("speed", "band0 *");
    rig.effect.setResourceAttribute("zoom", "1");
    rig.effect.setResourceAttributeModifier("zoom", "base + band0");
    rig.effect.setResourceAttributeModifier("level", "band0");
    rig.effect.setResourceAttributeSmoothing("level", 0.1f);
    rig.effect.compileModifiers();
    FormulaReadings readings = rig.effect.modifierReadings();
    EXPECT_EQ(readings.count("speed"), 0u) << "a modifier that does not compile gives no reading";
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings["zoom"].expression, "base + band0");
    // Before any frame, a compiled modifier already has a reading, marked as not played.
    EXPECT_FALSE(readings["zoom"].played);

    rig.effect.play(11);
    rig.bands[0] = 1;
    const std::string levelSent = rig.sentAt(11.1f, "level");
    readings = rig.effect.modifierReadings();
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_TRUE(readings["zoom"].played);
    // 1 + band0 = 2. Without smoothing, the sent and unsmoothed values are equal.
    EXPECT_EQ(readings["zoom"].sent, 2);
    EXPECT_EQ(readings["zoom"].unsmoothed, 2);
    EXPECT_EQ(readings["level"].expression, "band0");
    EXPECT_EQ(readings["level"].unsmoothed, 1);
    EXPECT_NEAR(readings["level"].sent, std::exp(-1.0), 1e-5) << "smoothed as in the test above";
    std::string levelText;
    // Formatting the sent number gives exactly the text the resource received.
    formatFormulaValue(readings["level"].sent, levelText);
    EXPECT_EQ(levelText, levelSent);
}
