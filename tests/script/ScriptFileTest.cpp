/*
 * Checks parseScriptFile in two ways. First, its tree and errors must match what the XML library's
 * own LoadFile gives for the same file. Second, its problem text must match exact compiler-style
 * messages. The tests also cover files it must refuse before parsing: missing, not regular, or too
 * large. Each case is written to a scratch file, so the function always reads from disk as the
 * player does.
 */
#include "ScriptFile.h"

#include "NestedXml.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

namespace {

// Serialises a document through a TiXmlPrinter, so two trees compare as one string of text.
std::string printed(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

// Reading the script ourselves must give what the XML parser's own file loading gives:
// the same tree, the same errors at the same lines and columns.
TEST(ScriptFile, ParsesAsTheParsersOwnFileLoading) {
    // Covers CR LF and lone CR line ends, a mismatched end tag, a leading byte-order mark, an
    // embedded NUL, an unclosed comment, and empty and whitespace-only files. The NUL case is
    // built with an explicit length of 20, so the bytes after the NUL stay in the string.
    const std::string texts[] = {
        "<script><config><param name=\"song\" value=\"a.ogg\"/></config></script>",
        "<script>\r\n  <config>\r\n  </confi>\r\n</script>",
        "<script>\r\r\t<config a=b\"c/>\r</script>",
        "<script>\n\t<config>\n\t\t<x/>\n</script>",
        "\xEF\xBB\xBF<script>\n  <a>\xC3\xA9t\xC3\xA9</b>\n</script>",
        std::string("<script/>\0<unclosed>", 20),
        "<?xml version=\"1.0\"?>\n<!-- c --><script><![CDATA[<x>]]></script>",
        "<script><!-- never closed",
        "",
        "  \r\n ",
    };
    // One file name is reused, and write replaces its content on each round.
    ScratchDir scratch;
    for (const std::string& text : texts) {
        const std::string path = scratch.write("script.xml", text);
        TiXmlDocument expected;
        // The reference result comes from the library reading the file itself.
        expected.LoadFile(path.c_str());
        TiXmlDocument document;
        std::string problem;

        const bool parsed = parseScriptFile(path, document, problem);

        // Success must be exactly the reverse of the reference's error flag, so a text the library
        // accepts is never refused here.
        EXPECT_EQ(parsed, !expected.Error()) << text;
        EXPECT_EQ(document.ErrorId(), expected.ErrorId()) << text;
        EXPECT_EQ(document.ErrorRow(), expected.ErrorRow()) << text;
        EXPECT_EQ(document.ErrorCol(), expected.ErrorCol()) << text;
        // The printed tree is compared even when both fail, so the partial tree built before the
        // error must match too.
        EXPECT_EQ(printed(document), printed(expected)) << text;
    }
}

// What a demo maker reads on the terminal, compiler style.
TEST(ScriptFile, ProblemsSayWhatAndWhere) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;  // after the path; empty: the script parses
    };
    // Shared by every mismatch and left-open case, which differ only in position and note.
    const std::string endTag = "error: end tag missing or not matching the open element";
    // Each expected problem is the text that follows the path, ":line:column: error: ...",
    // sometimes with a note giving where the open element began. In EndTagMismatch, "<script>"
    // takes 8 columns, so <config> opens at 1:9, and the stray end tag starts at 1:17 (8 + 8 + 1).
    const Case cases[] = {
        {"WellFormed", "<script><config/></script>", ""},
        {"EndTagMismatch", "<script><config></script>", ":1:17: " + endTag + "\n  note: <config> opened at 1:9"},
        {"CrLfCountsOneLine", "<script>\r\n<config>\r\n</script>",
         ":3:1: " + endTag + "\n  note: <config> opened at 2:1"},
        // The element left open, however far above the place the parser stopped; a tab
        // counts as the parser counts it.
        {"InnerElementLeftOpen",
         "<script>\n <timeline>\n\t<effect a=\"</x>\">\n  <!-- </effect> -->\n  <effect/>\n </timeline>\n</script>",
         ":6:2: " + endTag + "\n  note: <effect> opened at 3:5"},
        {"Attribute", "<script>\n  <config a=b\"c/>\n</script>",
         ":2:14: error: malformed attribute (write name=\"value\")"},
        {"EndOfFileAfterElements", "<script>\n  <config>\n", ":3:1: " + endTag + "\n  note: <config> opened at 2:3"},
        {"EndOfFileInsideElement", "<script><config>",
         ":1:17: error: end of file inside an element: an end tag, or the end of a comment, is missing"
         "\n  note: <config> opened at 1:9"},
        {"Empty", "", ":1:1: error: no element in the file"},
        {"NoElement", "just text", ":1:10: error: no element in the file"},
        // A file cut inside a character: the parser steps over the bytes the first one
        // announces, and must not step out of the text.
        {"EndsInsideACharacterName", "<script><config><\xF0", ":1:18: error: element name expected after '<'"},
        {"EndsInsideACharacterValue", "<script><config a=\"\xE2", ":1:17: error: malformed element"},
        {"EndsInsideACharacterText", "<script>\xE2",
         ":1:10: error: end of file inside an element: an end tag, or the end of a comment, is missing"
         "\n  note: <script> opened at 1:1"},
        {"DeepestAllowed", "<script>" + nestedElements(maxScriptNesting - 1) + "</script>", ""},
        {"OneLevelTooDeep", "<script>\n" + nestedElements(maxScriptNesting),
         ":2:" + std::to_string(3 * (maxScriptNesting - 1) + 1) + ": error: elements nested more than 256 deep"},
        {"GeneratedSixtyThousandLevels", nestedElements(60000), ":1:769: error: elements nested more than 256 deep"},
        // Markup that does not nest: comments, CDATA, quoted values, empty elements.
        {"OnlyElementsNest",
         "<script><!--" + nestedElements(300) + "--><![CDATA[" + nestedElements(300) + "]]><p v='" +
             nestedElements(300) + "' w=\"/>\"/>" + std::string(300, ' ') + "<e/><e a='1'/><e/></script>",
         ""},
    };
    // Each case gets its own file name, so a failing case can be found in the scratch folder by
    // name.
    ScratchDir scratch;
    for (const Case& c : cases) {
        const std::string path = scratch.write(std::string(c.name) + ".xml", c.text);
        TiXmlDocument document;
        std::string problem;
        const bool parsed = parseScriptFile(path, document, problem);
        EXPECT_EQ(parsed, c.problem.empty()) << c.name;
        // On success the problem must stay empty; on failure it is the path followed by the case's
        // suffix. In GeneratedSixtyThousandLevels, column 769 is 3 × 256 + 1, where the 257th
        // "<a>" starts.
        EXPECT_EQ(problem, c.problem.empty() ? "" : path + c.problem) << c.name;
    }
}

TEST(ScriptFile, FilesThatAreNoScriptAreRefusedWithoutBlocking) {
    ScratchDir scratch;
    const std::string pipe = scratch.path("pipe.xml");
    // A FIFO with no writer. The test can only finish if the function refuses it without waiting
    // for data.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = scratch.write("huge.xml", "<script/>");
    // Zero-padded to one byte over the limit. Only the size is tested, since the start is still a
    // valid script.
    std::filesystem::resize_file(huge, maxScriptBytes + 1);
    struct Case {
        std::string path;
        std::string problem;
    };
    // scratch.path("") names the scratch folder itself, a directory. /dev/zero is a device that
    // never ends. These messages carry no line or column, only the path and the error.
    const Case cases[] = {
        {scratch.path("missing.xml"), ": error: cannot be opened"},
        {scratch.path(""), ": error: not a regular file"},
        {pipe, ": error: not a regular file"},
        {"/dev/zero", ": error: not a regular file"},
        {huge, ": error: too large (a script holds at most 33554432 bytes)"},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        std::string problem;
        EXPECT_FALSE(parseScriptFile(c.path, document, problem)) << c.path;
        EXPECT_EQ(problem, c.path + c.problem);
    }
}

}  // namespace
