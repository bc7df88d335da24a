/*
 * Drives a CEffect through its timeline against a RecordingResource that logs every call as text,
 * so most checks compare that log after one or more play calls. On its first play inside its
 * window, an effect sends its stored parameters, then start, then any modifier values, then play.
 * Later frames send only modifier values and play. EffectRig wires an effect to its resource and a
 * band buffer before each case, and every case builds a fresh rig or effect so no state carries
 * over.
 */
#include "CEffect.h"
#include "RecordingResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

namespace {

// An effect bound to a recording resource and a band buffer of its own.
struct EffectRig {
    EffectRig() {
        // The effect reads bands through this pointer at play time, so values written into bands
        // after setup still count; the effect member is destroyed first, before the buffer and
        // resource it points at.
        effect.setResource(&resource);
        effect.setFFT(bands);
    }
    RecordingResource resource;
    // Bands 0 to 9 feed the effect's m#fft variables; the larger size lets one case write band 10
    // and show it is never read.
    float bands[512] = {};
    CEffect effect;
};

}  // namespace

TEST(CEffect, FreshEffectHasTheDefaults) {
    CEffect effect;
    EXPECT_EQ(effect.resource, nullptr);
    EXPECT_EQ(effect.getLayer(), 0u);
    EXPECT_EQ(effect.fadeIn, 0.0f);
    EXPECT_EQ(effect.fadeOut, 0.0f);
    EXPECT_EQ(effect.getStart(), 0.0f);
    EXPECT_EQ(effect.length, 10000.0f);
    EXPECT_EQ(effect.alpha, 1.0f);
    EXPECT_FALSE(effect.hasStarted());
    EXPECT_EQ(effect.fft, nullptr);
    EXPECT_TRUE(effect.params.empty());
    EXPECT_TRUE(effect.modifiers.empty());
}

// The window is half-open on a float sum: a t equal to start + length computed in float is
// outside, and the next float below it is inside, so 0.1f + 0.2f is tested at the exact float the
// effect must also compute. A zero length never plays, not even at its start.
TEST(CEffect, WindowIncludesTheStartAndExcludesTheFloatEnd) {
    struct Case {
        float start;
        float length;
        float t;
        bool playing;
    };
    const float oddStart = 0.1f, oddLength = 0.2f;
    const std::vector<Case> cases = {
        {10, 5, 10.0f, true},
        {10, 5, 14.99f, true},
        {10, 5, 9.99f, false},
        {10, 5, 15.0f, false},
        {0, 10000, 9999.5f, true},
        {0, 10000, 10000.0f, false},
        {oddStart, oddLength, oddStart + oddLength, false},
        {oddStart, oddLength, std::nextafter(oddStart + oddLength, 0.0f), true},
        {3, 0, 3.0f, false},
    };
    for (const Case& c : cases) {
        CEffect effect;
        effect.setStart(c.start);
        effect.setLength(c.length);
        EXPECT_EQ(effect.isPlaying(c.t), c.playing) << "start " << c.start << " length " << c.length << " t " << c.t;
    }
}

// The cases pin fades that divide song times rather than ramp over the fade. During a fade-in
// alpha is t / (start + fadeIn): start 10, fadeIn 2, t 11 gives 11/12. During a fade-out alpha is
// (start + length - fadeOut) / t: start 10, length 10, fadeOut 4, t 18 gives 16/18. The fade-in
// wins while both apply: 0, 4, 3, 3 at t 2 gives 2/3, and at 3.5 gives 1/3.5. The last two cases
// expect 0 where the denominator would be zero.
TEST(CEffect, FadesDivideSongTimes) {
    struct Case {
        const char* what;
        float start, length, fadeIn, fadeOut, t;
        float alpha;
    };
    const std::vector<Case> cases = {
        {"fade-in from 0, half way", 0, 10000, 2, 0, 1, 0.5f},
        {"fade-in from 0, at its end", 0, 10000, 2, 0, 2, 1.0f},
        {"fade-in from 10 starts at 10/12", 10, 10000, 2, 0, 10, 10.0f / 12.0f},
        {"fade-in from 10 at 11", 10, 10000, 2, 0, 11, 11.0f / 12.0f},
        {"fade-in from 10 done at 12", 10, 10000, 2, 0, 12, 1.0f},
        {"after the fade-in", 10, 10000, 2, 0, 13, 1.0f},
        {"before the fade-out", 10, 10, 0, 4, 15.5f, 1.0f},
        {"fade-out begins at 1", 10, 10, 0, 4, 16, 1.0f},
        {"fade-out at 18", 10, 10, 0, 4, 18, 16.0f / 18.0f},
        {"fade-out ends near 0.8", 10, 10, 0, 4, 19.999f, 16.0f / 19.999f},
        {"no fades", 10, 10, 0, 0, 10, 1.0f},
        {"no fades near the end", 10, 10, 0, 0, 19.9f, 1.0f},
        {"overlapping fades: fade-in wins", 0, 4, 3, 3, 2, 2.0f / 3.0f},
        {"overlapping fades after the fade-in", 0, 4, 3, 3, 3.5f, 1.0f / 3.5f},
        {"fade-out over the whole effect at song time 0", 0, 2, 0, 2, 0, 0.0f},
        {"fade-in ending at song time 0", -2, 10, 2, 0, -1, 0.0f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        rig.effect.setStart(c.start);
        rig.effect.setLength(c.length);
        rig.effect.setFadeIn(c.fadeIn);
        rig.effect.setFadeOut(c.fadeOut);
        rig.effect.play(c.t);
        EXPECT_FLOAT_EQ(rig.effect.alpha, c.alpha) << c.what;
        // The resource must carry the same alpha after play, because its logged play call reports
        // the alpha it was handed.
        EXPECT_FLOAT_EQ(rig.resource.alpha, c.alpha) << c.what << " (resource)";
    }
}

TEST(CEffect, FirstFrameStartsTheResourceWithSortedParamsThenPlays) {
    EffectRig rig;
    rig.effect.setStart(10);
    rig.effect.setLength(5);
    // Names are set out of order and a is set twice: the later a=4 replaces a=1, and the first
    // frame sends them sorted by byte value, so uppercase B precedes a.
    rig.effect.setResourceAttribute("b", "2");
    rig.effect.setResourceAttribute("a", "1");
    rig.effect.setResourceAttribute("B", "3");
    rig.effect.setResourceAttribute("a", "4");

    // Time 9 lies before the window starting at 10, so no call reaches the resource and the effect
    // stays unstarted.
    rig.effect.play(9);
    EXPECT_TRUE(rig.resource.take().empty()) << "outside the window nothing happens";
    EXPECT_FALSE(rig.effect.hasStarted());

    // First played in the middle of its window: starts then, with the window's own times,
    // the parameters in byte order of their names.
    rig.effect.play(12);
    const Calls expected = {"param B=3", "param a=4", "param b=2", "start 10..15", "play 12 alpha 1"};
    EXPECT_EQ(rig.resource.take(), expected);
    EXPECT_TRUE(rig.effect.hasStarted());

    rig.effect.play(13);
    EXPECT_EQ(rig.resource.take(), Calls{"play 13 alpha 1"}) << "started once only";
}

TEST(CEffect, EachEffectStartsASharedResourceOnceAndTheLastStartWins) {
    RecordingResource shared;
    float bands[10] = {};
    CEffect first, second;
    for (CEffect* effect : {&first, &second}) {
        effect->setResource(&shared);
        effect->setFFT(bands);
    }
    first.setStart(0);
    first.setLength(100);
    second.setStart(5);
    second.setLength(10);

    // Interleaved frames show that starting is tracked per effect, not per resource. Each effect
    // starts the shared resource on its own first frame and writes its window into it, so the
    // second effect's start leaves 5..15 behind while the first keeps playing.
    first.play(1);
    second.play(6);
    first.play(7);
    second.play(8);
    const Calls expected = {"start 0..100",   "play 1 alpha 1", "start 5..15",
                            "play 6 alpha 1", "play 7 alpha 1", "play 8 alpha 1"};
    EXPECT_EQ(shared.take(), expected);
    EXPECT_EQ(shared.startTime, 5.0f) << "the last effect to start it set the times";
    EXPECT_EQ(shared.endTime, 15.0f);
}

// Each frame sends the static text read as a double (as atof reads it) times the modifier's value,
// printed with six decimals. The static text in params is never overwritten, so repeated frames
// send the same product instead of compounding it: static 2 times band 1 at 0.25 gives 0.500000. A
// missing static value or an unknown variable yields zero.
TEST(CEffect, ModifiersScaleTheStaticValueEveryFrame) {
    struct Case {
        const char* what;
        const char* staticValue;  // null: no static value
        const char* modifier;
        int band;
        float bandValue;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {"band 1 scales speed", "2", "m#fft1", 1, 0.25f, "0.500000"},
        {"plain name is band 0", "3", "m#fft", 0, 0.5f, "1.500000"},
        {"last band", "1", "m#fft9", 9, 0.125f, "0.125000"},
        {"number formula", "2", "1.5", 0, 0, "3.000000"},
        {"no static value sends zero", nullptr, "m#fft1", 1, 0.75f, "0.000000"},
        {"unknown variable gives zero", "5", "bass", 0, 1, "0.000000"},
        {"base in double precision", "12345678.9", "1", 0, 0, "12345678.900000"},
        {"negative product", "-2", "m#fft2", 2, 0.5f, "-1.000000"},
        {"text base reads as atof does", "2.5abc", "2", 0, 0, "5.000000"},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        // A null staticValue leaves the attribute unset, which the params count at the end checks.
        if (c.staticValue) rig.effect.setResourceAttribute("speed_x", c.staticValue);
        rig.effect.setResourceAttributeModifier("speed_x", c.modifier);
        rig.bands[c.band] = c.bandValue;
        rig.effect.play(1);
        // The first frame's calls also hold static params and start; they are dropped so later
        // frames can be checked with the modifier's param first.
        rig.resource.take();
        // Two more frames: the static value is not overwritten, so nothing accumulates.
        for (float t : {2.0f, 3.0f}) {
            rig.effect.play(t);
            const Calls calls = rig.resource.take();
            ASSERT_FALSE(calls.empty()) << c.what;
            EXPECT_EQ(calls.front(), std::string("param speed_x=") + c.sent) << c.what;
        }
        EXPECT_EQ(rig.effect.params.count("speed_x"), c.staticValue ? 1u : 0u) << c.what;
    }
}

// Modifiers run in name order, so angle comes before zoom. Frame one: angle 10 times band 3 at 2
// gives 20, and zoom 4 times band 0 at 0.5 gives 2. Frame two uses the new bands: 10 × 0 = 0 and 4
// × 0.25 = 1. The empty "unused" modifier sends nothing.
TEST(CEffect, ModifiersFollowTheBandsOfTheCurrentFrameInNameOrder) {
    EffectRig rig;
    rig.effect.setResourceAttribute("zoom", "4");
    rig.effect.setResourceAttribute("angle", "10");
    rig.effect.setResourceAttributeModifier("zoom", "m#fft");
    rig.effect.setResourceAttributeModifier("angle", "m#fft3");
    rig.effect.setResourceAttributeModifier("unused", "");
    rig.bands[0] = 0.5f;
    rig.bands[3] = 2.0f;
    rig.effect.play(1);
    const Calls first = rig.resource.take();
    const Calls expectedFirst = {"param angle=10",        "param zoom=4",        "start 0..10000",
                                 "param angle=20.000000", "param zoom=2.000000", "play 1 alpha 1"};
    EXPECT_EQ(first, expectedFirst);

    rig.bands[0] = 0.25f;
    rig.bands[3] = 0.0f;
    rig.effect.play(2);
    const Calls expectedSecond = {"param angle=0.000000", "param zoom=1.000000", "play 2 alpha 1"};
    EXPECT_EQ(rig.resource.take(), expectedSecond);
}

// The development overlay shows what each modifier sent, in format 1 as in format 2.
TEST(CEffect, FormatOneReadingsTellWhatEachModifierSentLast) {
    // Readings are keyed by attribute name and leave out empty modifiers. played stays false until
    // a frame evaluates the modifier, and it goes false again when its expression is replaced;
    // sent and unsmoothed match because format 1 applies no smoothing.
    EffectRig rig;
    rig.effect.setResourceAttribute("zoom", "4");
    rig.effect.setResourceAttribute("angle", "10");
    rig.effect.setResourceAttributeModifier("zoom", "m#fft");
    rig.effect.setResourceAttributeModifier("angle", "m#fft3");
    rig.effect.setResourceAttributeModifier("unused", "");
    FormulaReadings readings = rig.effect.modifierReadings();
    ASSERT_EQ(readings.size(), 2u) << "an empty modifier modulates nothing";
    EXPECT_FALSE(readings.at("zoom").played);
    EXPECT_EQ(readings.at("angle").expression, "m#fft3");

    rig.bands[0] = 0.5f;
    rig.bands[3] = 2.0f;
    rig.effect.play(1);
    readings = rig.effect.modifierReadings();
    EXPECT_TRUE(readings.at("zoom").played);
    EXPECT_EQ(readings.at("zoom").sent, 2.0);
    EXPECT_EQ(readings.at("angle").sent, 20.0);
    EXPECT_EQ(readings.at("angle").unsmoothed, 20.0) << "format 1 does not smooth";

    rig.effect.setResourceAttributeModifier("zoom", "m#fft1");
    readings = rig.effect.modifierReadings();
    EXPECT_FALSE(readings.at("zoom").played) << "the changed modifier has not played yet";
    EXPECT_EQ(readings.at("zoom").expression, "m#fft1");
}

// With an empty modifier the static value goes out once, before start, and no per-frame param call
// follows.
TEST(CEffect, EmptyModifierLeavesTheStaticValueFromStart) {
    EffectRig rig;
    rig.effect.setResourceAttribute("speed_x", "2");
    rig.effect.setResourceAttributeModifier("speed_x", "");
    rig.effect.play(1);
    rig.effect.play(2);
    const Calls expected = {"param speed_x=2", "start 0..10000", "play 1 alpha 1", "play 2 alpha 1"};
    EXPECT_EQ(rig.resource.take(), expected);
}

// Each play refreshes m#fft0 through m#fft9 from bands 0 to 9, plus m#fft as a copy of band 0,
// giving 11 variables whether or not any modifier exists.
TEST(CEffect, BandVariablesAreSetEveryFrameWithoutModifiers) {
    EffectRig rig;
    for (int band = 0; band < 10; ++band) rig.bands[band] = 0.1f * band + 0.05f;
    rig.bands[10] = 99.0f;
    rig.effect.play(1);
    const auto& variables = rig.effect.expression.variables;
    EXPECT_EQ(variables.size(), 11u) << "m#fft0..m#fft9 and m#fft, nothing from band 10";
    for (int band = 0; band < 10; ++band) {
        const std::string name = "m#fft" + std::to_string(band);
        ASSERT_EQ(variables.count(name), 1u) << name;
        EXPECT_EQ(variables.at(name), rig.bands[band]) << name;
    }
    EXPECT_EQ(variables.at("m#fft"), rig.bands[0]);

    rig.bands[4] = 7.0f;
    rig.effect.play(2);
    EXPECT_EQ(rig.effect.expression.variables.at("m#fft4"), 7.0f);
}

// setParam forwards at once and does not store the value for the first-frame send.
TEST(CEffect, SetParamGoesStraightToTheResource) {
    EffectRig rig;
    rig.effect.setParam("r", "0.5");
    EXPECT_EQ(rig.resource.take(), Calls{"param r=0.5"});
    EXPECT_TRUE(rig.effect.params.empty());
}

TEST(CEffect, InitAndDeInitLeaveTheResourceAlone) {
    EffectRig rig;
    rig.effect.init();
    rig.effect.deInit();
    EXPECT_TRUE(rig.resource.take().empty());
}

// With no setFFT, play sets no band variables, so m#fft reads as unknown, the modifier gives 0,
// and zoom is sent as 0.000000.
TEST(CEffect, WithoutABandBufferTheBandsReadAsZero) {
    RecordingResource resource;
    CEffect effect;
    effect.setResource(&resource);
    effect.setResourceAttribute("zoom", "4");
    effect.setResourceAttributeModifier("zoom", "m#fft");
    effect.play(1);
    const Calls expected = {"param zoom=4", "start 0..10000", "param zoom=0.000000", "play 1 alpha 1"};
    EXPECT_EQ(resource.take(), expected);
    EXPECT_TRUE(effect.expression.variables.empty());
}
