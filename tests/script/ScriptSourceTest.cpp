/*
 * Tests readScriptWithPositions, which fills a document and records a line and column for elements
 * and attributes, read back through positionOf. On failure it fills a CheckedScriptProblem with
 * text, position and note. Positions here count a tab as one column, unlike the parser's own
 * counting, which parseScriptFile's notes follow.
 */
#include "ScriptSource.h"

#include "NestedXml.h"
#include "ScratchDir.h"
#include "ScriptFile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>

namespace {

TEST(ReadScriptWithPositions, RefusesWhatItCannotReadSafely) {
    ScratchDir scratch;
    // An existing directory, read as a script path, must be refused as not a regular file.
    std::filesystem::create_directory(scratch.path("folder"));
    struct Case {
        const char* name;
        std::string text;  // written to the file; none for "missing" and "folder"
        int line;
        int column;
        const char* problem;
        const char* note = "";
    };
    const Case cases[] = {
        {"missing", "", 0, 0, "cannot read the script (cannot be opened)"},
        {"folder", "", 0, 0, "cannot read the script (not a regular file)"},
        {"deep", "\n" + nestedElements(maxScriptNesting + 1), 2, 3 * maxScriptNesting + 1,
         "elements nested more than 256 deep"},
        {"unclosed", "<script>\n<config>\n</script>\n", 3, 1,
         "the XML does not parse: end tag missing or not matching the open element", "<config> opened at 2:1"},
        // A tab is one column here, as an editor counts.
        {"unclosed after a tab", "<script>\n\t<config>\n</script>\n", 3, 1,
         "the XML does not parse: end tag missing or not matching the open element", "<config> opened at 2:2"},
    };
    for (const Case& each : cases) {
        // No file is written for an empty text, so "missing" stays missing and "folder" stays the
        // directory made above.
        if (!each.text.empty()) scratch.write(each.name, each.text);
        TiXmlDocument document;
        CheckedScriptProblem problem;
        EXPECT_FALSE(readScriptWithPositions(scratch.path(each.name), document, problem)) << each.name;
        EXPECT_EQ(problem.text, each.problem) << each.name;
        EXPECT_EQ(problem.where.line, each.line) << each.name;
        EXPECT_EQ(problem.where.column, each.column) << each.name;
        EXPECT_EQ(problem.note, each.note) << each.name;
    }
}

// As deep as a script may go parses, and tags inside comments do not count; CR LF and a
// lone CR end lines as the player's file loading reads them, and a tab is one column.
TEST(ReadScriptWithPositions, GivesElementsAndAttributesTheirLineAndColumn) {
    ScratchDir scratch;
    // Exactly maxScriptNesting levels must parse. The same tags, 1000 deep inside a comment, must
    // not count toward nesting.
    for (const std::string& text : {nestedElements(maxScriptNesting), "<!--" + nestedElements(1000) + "--><script/>"}) {
        TiXmlDocument document;
        CheckedScriptProblem problem;
        EXPECT_TRUE(readScriptWithPositions(scratch.write("deep", text), document, problem)) << problem.text;
    }
    TiXmlDocument document;
    CheckedScriptProblem problem;
    ASSERT_TRUE(readScriptWithPositions(
        scratch.write("script", "<script>\r\n<config/>\r\t<timeline  layer=\"1\"/>\n</script>"), document, problem))
        << problem.text;
    const TiXmlElement* script = document.FirstChildElement("script");
    ASSERT_NE(script, nullptr);
    const TiXmlElement* config = script->FirstChildElement("config");
    const TiXmlElement* timeline = script->FirstChildElement("timeline");
    ASSERT_NE(config, nullptr);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(positionOf(*config).line, 2);
    EXPECT_EQ(positionOf(*config).column, 1);
    EXPECT_EQ(positionOf(*timeline).line, 3);
    EXPECT_EQ(positionOf(*timeline).column, 2);
    EXPECT_EQ(positionOf(*timeline->FirstAttribute()).column, 13);
}

}  // namespace
