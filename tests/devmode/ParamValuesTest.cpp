#include "ParamTable.h"
#include "ParamValues.h"

#include <gtest/gtest.h>

namespace {

const ParamTable table{
    {"speed", ParamKind::Real, "2", {}, ParamTiming::Frame, "speed", nullptr},
    {"src", ParamKind::File, "", {}, ParamTiming::Load, "picture", nullptr},
    {"count", ParamKind::Count, "10", {}, ParamTiming::Load, "count", nullptr},
};

const float bands[10] = {0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.25f, 0.6f, 0.7f, 0.8f, 0.9f};

const ParamValue* find(const std::vector<ParamValue>& rows, const std::string& keyword) {
    for (const ParamValue& row : rows) {
        if (row.keyword == keyword) return &row;
    }
    return nullptr;
}

// Each level overrides the one below: the type's default, the resource element, the
// effect's value, and the effect's value times its modifier for this frame's bands.
TEST(ParamValues, TheStrongestLevelGivesTheValue) {
    struct Case {
        const char* name;
        ParamSources sources;
        std::string value;
        ValueSource source;
    };
    const Case cases[] = {
        {"Default", {}, "2", ValueSource::Default},
        {"Resource", {{{"speed", "3"}}, {}, {}}, "3", ValueSource::Resource},
        {"Effect", {{{"speed", "3"}}, {{"speed", "4"}}, {}}, "4", ValueSource::Effect},
        {"ModifierOfBandFive", {{{"speed", "3"}}, {{"speed", "4"}}, {{"speed", "m#fft5"}}}, "1", ValueSource::Modifier},
        {"ModifierOfBandZero", {{}, {{"speed", "3"}}, {{"speed", "m#fft"}}}, "1.5", ValueSource::Modifier},
        // The effect modulates its own value only: without one the base is 0.
        {"ModifierWithoutEffectValue", {{{"speed", "3"}}, {}, {{"speed", "m#fft5"}}}, "0", ValueSource::Modifier},
        {"NumberModifier", {{}, {{"speed", "3"}}, {{"speed", "2"}}}, "6", ValueSource::Modifier},
        {"EmptyModifierModulatesNothing", {{}, {{"speed", "3"}}, {{"speed", ""}}}, "3", ValueSource::Effect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ParamValue> rows = currentParamValues(table, c.sources, bands);
        const ParamValue* speed = find(rows, "speed");
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->value, c.value);
        EXPECT_EQ(speed->source, c.source);
        EXPECT_TRUE(speed->declared);
        EXPECT_FALSE(speed->loadOnly);
    }
}

TEST(ParamValues, DeclaredRowsComeInTableOrderThenWhatElseTheScriptSets) {
    ParamSources sources;
    sources.resource = {{"type", "image"}, {"id", "logo"}, {"src", "data/logo.tga"}, {"colour", "red"}};
    sources.effect = {{"count", "4"}};
    const std::vector<ParamValue> rows = currentParamValues(table, sources, bands);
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
    const std::vector<ParamValue> rows = currentParamValues(ParamTable(), sources, bands);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].keyword, "bass");
    EXPECT_EQ(rows[0].value, "0.2");
    EXPECT_EQ(rows[0].formula, "m#fft1");
    EXPECT_EQ(rows[1].keyword, "num_x");
    EXPECT_EQ(rows[1].value, "40");
}

TEST(ParamValues, UnsetWithoutDefault) {
    const std::vector<ParamValue> rows = currentParamValues(table, {}, bands);
    const ParamValue* src = find(rows, "src");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->source, ValueSource::Unset);
    EXPECT_EQ(src->value, "");
}

}  // namespace
