/*
 * Tests the rules that judge a parameter's text: judgeValue by kind, judgeRange against a declared
 * range, and readModifier for modifier formulas. Each returns a problem whose text is empty when
 * the player reads the value as written, and otherwise says what the player actually reads.
 */
#include "ValueRules.h"

#include <gtest/gtest.h>

namespace {

TEST(JudgeValue, SaysWhatThePlayerReadsWhenTheTextIsNotWhatItLooks) {
    struct Case {
        ParamKind kind;
        const char* value;
        // Every problem names the parameter "x", the name passed to judgeValue below.
        const char* problem;  // "" when the player reads what the text says
    };
    // A number is read up to the first character that does not fit, so "12px" gives 12 and "1,5"
    // gives 1, and text with no leading number gives 0. A negative Count wraps to 4294967295,
    // which is 2 to the 32nd minus 1. Only the exact text "yes" turns a flag on; "no" and "" raise
    // no problem.
    const Case cases[] = {
        {ParamKind::Real, "12.5", ""},
        {ParamKind::Real, " -3e2 ", ""},
        {ParamKind::Real, "12px", "\"12px\" is not a number: \"x\" reads 12"},
        {ParamKind::Real, "abc", "\"abc\" is not a number: \"x\" reads 0"},
        {ParamKind::Real, "", "\"\" is not a number: \"x\" reads 0"},
        {ParamKind::Real, "1,5", "\"1,5\" is not a number: \"x\" reads 1"},
        {ParamKind::Colour, "0.5", ""},
        {ParamKind::Colour, "half", "\"half\" is not a number: \"x\" reads 0"},
        {ParamKind::Whole, "-7", ""},
        {ParamKind::Whole, "2.5", "\"2.5\" is not a whole number: \"x\" reads 2"},
        {ParamKind::Count, "40", ""},
        {ParamKind::Count, "-1", "\"-1\" is negative: \"x\" reads 4294967295"},
        {ParamKind::Flag, "yes", ""},
        {ParamKind::Flag, "no", ""},
        {ParamKind::Flag, "", ""},
        {ParamKind::Flag, "Yes", "\"Yes\" is not \"yes\": the flag \"x\" is off"},
        {ParamKind::Flag, "true", "\"true\" is not \"yes\": the flag \"x\" is off"},
        {ParamKind::Flag, "1", "\"1\" is not \"yes\": the flag \"x\" is off"},
        {ParamKind::Text, "anything", ""},
        {ParamKind::File, "", ""},
        {ParamKind::Blending, "add", ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(judgeValue("x", each.kind, each.value).text, each.problem)
            << paramKindName(each.kind) << " \"" << each.value << "\"";
    }
}

// A value outside a declared range: the value a clamping type uses, or the type's own rule.
TEST(JudgeRange, NamesTheClampedValueOrTheDeclaredRule) {
    // Going by the cases below, the range holds 0 to 255 inclusive, and the fourth field being
    // true makes an out-of-range value report the bound that is used.
    const ParamDecl clamped{"thres_r", ParamKind::Whole, "128", {true, 0, 255, true, ""}, ParamTiming::Frame,
                            "",        nullptr};
    // Here that field is false, so an out-of-range value reports the rule text given last instead
    // of a clamped value.
    const ParamDecl ruled{
        "times", ParamKind::Count, "30", {true, 1, 100, false, "0 passes mean one"}, ParamTiming::Load, "", nullptr};
    // An empty range means no bounds are checked, so even 1e30 raises no problem.
    const ParamDecl unbounded{"speed_x", ParamKind::Real, "0", {}, ParamTiming::Frame, "", nullptr};
    struct Case {
        const ParamDecl* param;
        const char* value;
        const char* problem;
    };
    const Case cases[] = {
        {&clamped, "0", ""},
        {&clamped, "255", ""},
        {&clamped, "300", "\"300\" is outside 0 to 255: \"thres_r\" uses 255"},
        {&clamped, "-4", "\"-4\" is outside 0 to 255: \"thres_r\" uses 0"},
        {&ruled, "0", "\"0\" is outside 1 to 100: 0 passes mean one"},
        {&ruled, "-1", "\"-1\" is outside 1 to 100: 0 passes mean one"},  // wraps to a huge count
        {&unbounded, "1e30", ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(judgeRange(*each.param, each.value).text, each.problem) << each.param->keyword << " " << each.value;
    }
}

TEST(ReadModifier, FindsTheBandAndWhatTheEvaluatorReadsOtherwise) {
    struct Case {
        const char* formula;
        int band;
        const char* problem;
    };
    // "m#fft" with no digit is band 0, and a plain number or an empty formula is band -1 with no
    // problem. Only one digit follows the prefix, so "m#fft10" is not a band. Only the text up to
    // the first blank is read, so "m#fft0 * 2" still finds band 0, while a leading blank makes the
    // whole modifier 0.
    const Case cases[] = {
        {"m#fft3", 3, ""},
        {"m#fft", 0, ""},
        {"2.5", -1, ""},
        {"", -1, ""},
        {" m#fft0", -1, "the modifier \" m#fft0\" starts with a blank: it evaluates to 0"},
        {"m#fft0 * 2", 0,
         "only \"m#fft0\" of the modifier \"m#fft0 * 2\" is read: the text after the first blank is "
         "ignored"},
        {"m#fft10", -1, "\"m#fft10\" is not a band: the modifier evaluates to 0"},
        {"fft3", -1, "\"fft3\" is not a band: the modifier evaluates to 0"},
        {"12a", -1, "\"12a\" is neither a number nor a band: the modifier evaluates to 0"},
        {"5#", -1, "the modifier \"5#\" reads 5"},
    };
    for (const Case& each : cases) {
        const ModifierReading reading = readModifier(each.formula);
        EXPECT_EQ(reading.band, each.band) << each.formula;
        EXPECT_EQ(reading.problem.text, each.problem) << each.formula;
    }
    // The hint comes from the closest band name: "m#fft1" is one edit away from "m#fft10".
    EXPECT_EQ(readModifier("m#fft10").problem.hint, "did you mean \"m#fft1\"?");
}

}  // namespace
