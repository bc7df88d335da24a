/*
 * Checks declaredBlendings, which reads the names of blending modes from a script's text. Also
 * checks oneColourEditor, which decides when r, g, b and a rows can be edited together as one
 * colour, and colourEdits, which turns a colour change into per-component edits. valueOf builds
 * the parameter rows these helpers take.
 */
#include "ColourParams.h"
#include "DeclaredBlendings.h"
#include "ParamTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cases show that any element under <blendings> counts and entities are decoded. Commented-out
// elements are skipped, later <blendings> and <globals> are ignored, and text that does not parse
// yields an empty list.
TEST(DeclaredBlendings, TheListHoldsTheModesTheLoaderDeclares) {
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> names;
    } cases[] = {
        {"in their order, any element name, entities read",
         R"(<script><config/><globals><blendings><blending name="alpha" src="SRC_ALPHA" dst="ONE"/>)"
         R"(<mode name="add &amp; glow"/><!-- <blending name="off"/> --></blendings></globals></script>)",
         {"alpha", "add & glow"}},
        {"only the first <blendings> of the first <globals>",
         R"(<script><globals><blendings><b name="one"/></blendings><blendings><b name="two"/></blendings>)"
         R"(</globals><globals><blendings><b name="three"/></blendings></globals></script>)",
         {"one"}},
        {"a <blendings> outside <globals> declares nothing",
         R"(<script><blendings><b name="stray"/></blendings><resources/></script>)",
         {}},
        {"a script that does not scan", R"(<script><globals><blendings><b name="x")", {}},
    };
    for (const auto& script : cases) EXPECT_EQ(declaredBlendings(script.script), script.names) << script.what;
}

// A declared row with the given keyword, value and source, Resource unless told otherwise.
ParamValue valueOf(const char* keyword, const char* value, ValueSource source = ValueSource::Resource) {
    ParamValue param;
    param.keyword = keyword;
    param.value = value;
    param.source = source;
    param.declared = true;
    return param;
}

TEST(ColourParams, OneEditorShowsRGBAOnlyWhenAllFourMayBeChanged) {
    const ParamTable table{
        {"r", ParamKind::Colour, "1", {}, ParamTiming::Frame, "red", nullptr},
        {"g", ParamKind::Colour, "1", {}, ParamTiming::Frame, "green", nullptr},
        {"b", ParamKind::Colour, "1", {}, ParamTiming::Frame, "blue", nullptr},
        {"a", ParamKind::Colour, "1", {}, ParamTiming::Frame, "opacity", nullptr},
        {"blending", ParamKind::Blending, "", {}, ParamTiming::Frame, "blending", nullptr},
    };
    // The rows are out of order, with a non-colour row at index 1. The expected {2, 3, 4, 0} gives
    // the indices of r, g, b and a in that order.
    const std::vector<ParamValue> colour = {valueOf("a", "1"), valueOf("blending", "alpha"), valueOf("r", "0.5"),
                                            valueOf("g", "0"), valueOf("b", "1")};
    EXPECT_EQ(oneColourEditor(colour, table), (std::vector<size_t>{2, 3, 4, 0}));

    std::vector<ParamValue> modified = colour;
    // Index 3 is g; once a modifier supplies it, the four are no longer all editable.
    modified[3].source = ValueSource::Modifier;
    EXPECT_TRUE(oneColourEditor(modified, table).empty()) << "g follows a modifier: no field gives it";
    // Dropping the last row removes b.
    EXPECT_TRUE(oneColourEditor({colour.begin(), colour.end() - 1}, table).empty()) << "no b";
    EXPECT_TRUE(oneColourEditor(colour, ParamTable()).empty()) << "the type declares no colour";
}

TEST(ColourParams, OnlyTheChangedComponentsAreEdited) {
    // From (1, 0, 0, 0.5) to (1, 0.25, 0, 0.75) only g and a change, so two edits come back in
    // component order. With true as the third argument, the a edit is marked final.
    const std::vector<ParamEdit> edits = colourEdits({1, 0, 0, 0.5f}, {1, 0.25f, 0, 0.75f}, true);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].keyword, "g");
    EXPECT_EQ(edits[0].value, "0.25");
    EXPECT_EQ(edits[1].keyword, "a");
    EXPECT_EQ(edits[1].value, "0.75");
    EXPECT_TRUE(edits[1].final);
    // Equal colours give no edits.
    EXPECT_TRUE(colourEdits({1, 0, 0, 1}, {1, 0, 0, 1}, false).empty());
}

}  // namespace
