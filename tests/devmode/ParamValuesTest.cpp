/*
 * Checks currentParamValues and sourceNote. currentParamValues merges a type's ParamTable, the
 * values the script gives at each level and the modifier readings of the last frame into one row
 * per parameter. sourceNote words a row's origin. The shared table declares a frame-time real with
 * a default, a load-time file without one and a load-time count. That lets the cases show
 * defaults, unset values and load-only rows. find picks a row out of the result by keyword.
 */
#include "ParamTable.h"
#include "ParamValues.h"

#include <gtest/gtest.h>

namespace {

// Declaration order here is the order the rows must come back in.
const ParamTable table{
    {"speed", ParamKind::Real, "2", {}, ParamTiming::Frame, "speed", nullptr},
    {"src", ParamKind::File, "", {}, ParamTiming::Load, "picture", nullptr},
    {"count", ParamKind::Count, "10", {}, ParamTiming::Load, "count", nullptr},
};

// Returns null when no row has the keyword; each test asserts non-null before using the row.
const ParamValue* find(const std::vector<ParamValue>& rows, const std::string& keyword) {
    for (const ParamValue& row : rows) {
        if (row.keyword == keyword) return &row;
    }
    return nullptr;
}

// Each level overrides the one below: the type's default, the resource element, the
// effect's value, and what the effect's modifier sent on its last frame (in format 1 the
// effect's value times the modifier's, as the effect reads it).
TEST(ParamValues, TheStrongestLevelGivesTheValue) {
    // sources holds the resource, effect and modifier levels in that order. Each reading holds
    // whether the modifier has played, its formula, the value sent and the value before smoothing.
    struct Case {
        const char* name;
        ParamSources sources;
        FormulaReadings readings;
        std::string value;
        ValueSource source;
        std::string shown;
    };
    // In FormatOneModifier the effect gives 4 and the reading sent 1, and the row shows the
    // reading as sent, 1. In EmptyModifierModulatesNothing an empty formula leaves the effect's 3
    // and source in place.
    const Case cases[] = {
        {"Default", {}, {}, "2", ValueSource::Default, "default"},
        {"Resource", {{{"speed", "3"}}, {}, {}}, {}, "3", ValueSource::Resource, "resource"},
        {"Effect", {{{"speed", "3"}}, {{"speed", "4"}}, {}}, {}, "4", ValueSource::Effect, "effect"},
        {"FormatOneModifier",
         {{{"speed", "3"}}, {{"speed", "4"}}, {{"speed", "m#fft5"}}},
         {{"speed", {true, "m#fft5", 1, 1}}},
         "1",
         ValueSource::Modifier,
         "modifier m#fft5"},
        {"EmptyModifierModulatesNothing",
         {{}, {{"speed", "3"}}, {{"speed", ""}}},
         {},
         "3",
         ValueSource::Effect,
         "effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the speed row is checked; it is declared and read each frame, so it is never
        // load-only.
        const std::vector<ParamValue> rows = currentParamValues(table, c.sources, c.readings);
        const ParamValue* speed = find(rows, "speed");
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->value, c.value);
        EXPECT_EQ(speed->source, c.source);
        EXPECT_EQ(sourceNote(*speed), c.shown);
        EXPECT_TRUE(speed->declared);
        EXPECT_FALSE(speed->loadOnly);
    }
}

// Format 2: a modified parameter shows what the effect sent on its last frame, in the
// effect's own text, with what smoothing changed or why the modifier gives no value.
TEST(ParamValues, FormatTwoShowsWhatTheEffectSent) {
    struct Case {
        const char* name;
        std::string keyword;
        ParamSources sources;
        FormulaReadings readings;
        std::string value;
        ValueSource source;
        std::string unsmoothed;
        std::string formulaNote;
        std::string shown;
    };
    // Speed is set to 3 by the effect and modified by "base * band0"; the resource level is empty.
    const ParamSources speedModified{{}, {{"speed", "3"}}, {{"speed", "base * band0"}}};
    // In Smoothed the sent 0.25 differs from the unsmoothed 1, so the note adds "(1 before
    // smoothing)". In SmoothingBelowWhatTheTextShows, 0.5 and 0.5 + 1e-12 print alike, so no
    // unsmoothed text is kept. 1e6 is shown as 1000000. With no reading, a formula that does not
    // compile leaves the lower level's value and source. An unplayed reading keeps the static 3
    // yet reports Modifier. A modified load-time count is noted as changing nothing.
    const Case cases[] = {
        {"PlainExpression",
         "speed",
         speedModified,
         {{"speed", {true, "base * band0", 1.5, 1.5}}},
         "1.5",
         ValueSource::Modifier,
         "",
         "",
         "modifier base * band0"},
        {"LargeValueAsTheEffectSendsIt",
         "speed",
         speedModified,
         {{"speed", {true, "base * band0", 1e6, 1e6}}},
         "1000000",
         ValueSource::Modifier,
         "",
         "",
         "modifier base * band0"},
        {"Smoothed",
         "speed",
         speedModified,
         {{"speed", {true, "base * band0", 0.25, 1}}},
         "0.25",
         ValueSource::Modifier,
         "1",
         "",
         "modifier base * band0 (1 before smoothing)"},
        {"SmoothingBelowWhatTheTextShows",
         "speed",
         speedModified,
         {{"speed", {true, "base * band0", 0.5, 0.5 + 1e-12}}},
         "0.5",
         ValueSource::Modifier,
         "",
         "",
         "modifier base * band0"},
        {"DoesNotCompileKeepsTheEffectsValue",
         "speed",
         {{}, {{"speed", "3"}}, {{"speed", "band0 *"}}},
         {},
         "3",
         ValueSource::Effect,
         "",
         "does not compile",
         "effect; modifier does not compile"},
        {"DoesNotCompileKeepsTheDefault",
         "speed",
         {{}, {}, {{"speed", "band0 *"}}},
         {},
         "2",
         ValueSource::Default,
         "",
         "does not compile",
         "default; modifier does not compile"},
        {"NotPlayedYetShowsTheStaticValue",
         "speed",
         speedModified,
         {{"speed", {false, "base * band0", 0, 0}}},
         "3",
         ValueSource::Modifier,
         "",
         "not played yet",
         "modifier base * band0; not played yet"},
        {"LoadOnlyParameter",
         "count",
         {{}, {{"count", "4"}}, {{"count", "base * 2"}}},
         {{"count", {true, "base * 2", 8, 8}}},
         "8",
         ValueSource::Modifier,
         "",
         "",
         "modifier base * 2 (read only at load: no change)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ParamValue> rows = currentParamValues(table, c.sources, c.readings);
        const ParamValue* row = find(rows, c.keyword);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->value, c.value);
        EXPECT_EQ(row->source, c.source);
        // formula is the modifier text from sources, whether or not it compiled or has played.
        EXPECT_EQ(row->formula, c.sources.modifiers.at(c.keyword));
        EXPECT_EQ(row->unsmoothed, c.unsmoothed);
        EXPECT_EQ(row->formulaNote, c.formulaNote);
        EXPECT_EQ(sourceNote(*row), c.shown);
    }
}

// The table's three parameters come first, in table order, whichever level sets them; then the
// script's other keywords follow, with type and id left out.
TEST(ParamValues, DeclaredRowsComeInTableOrderThenWhatElseTheScriptSets) {
    ParamSources sources;
    sources.resource = {{"type", "image"}, {"id", "logo"}, {"src", "data/logo.tga"}, {"colour", "red"}};
    sources.effect = {{"count", "4"}};
    const std::vector<ParamValue> rows = currentParamValues(table, sources, {});
    ASSERT_EQ(rows.size(), 4u) << "type and id are no parameters";
    EXPECT_EQ(rows[0].keyword, "speed");
    EXPECT_EQ(rows[1].keyword, "src");
    EXPECT_EQ(rows[1].value, "data/logo.tga");
    EXPECT_TRUE(rows[1].loadOnly);
    EXPECT_EQ(rows[2].keyword, "count");
    EXPECT_EQ(rows[2].source, ValueSource::Effect) << "shown, though a load-time value given late changes nothing";
    EXPECT_TRUE(rows[2].loadOnly);
    EXPECT_EQ(rows[3].keyword, "colour");
    EXPECT_FALSE(rows[3].declared);
    EXPECT_EQ(rows[3].source, ValueSource::Resource);
}

// A type whose parameters are not declared yet still shows what the script gives it.
TEST(ParamValues, UndeclaredTypeShowsTheScriptsValues) {
    ParamSources sources;
    sources.resource = {{"id", "fire"}, {"num_x", "40"}};
    sources.effect = {{"bass", "2"}};
    sources.modifiers = {{"bass", "m#fft1"}};
    // With an empty table no row is declared. bass, set by the effect and a modifier, comes before
    // num_x, set by the resource, and shows the reading 0.2 with its formula.
    const std::vector<ParamValue> rows =
        currentParamValues(ParamTable(), sources, {{"bass", {true, "m#fft1", 0.2, 0.2}}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].keyword, "bass");
    EXPECT_EQ(rows[0].value, "0.2");
    EXPECT_EQ(rows[0].formula, "m#fft1");
    EXPECT_EQ(rows[1].keyword, "num_x");
    EXPECT_EQ(rows[1].value, "40");
}

// src has no default and no level sets it, so its row is Unset with an empty value.
TEST(ParamValues, UnsetWithoutDefault) {
    const std::vector<ParamValue> rows = currentParamValues(table, {}, {});
    const ParamValue* src = find(rows, "src");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->source, ValueSource::Unset);
    EXPECT_EQ(src->value, "");
}

}  // namespace
