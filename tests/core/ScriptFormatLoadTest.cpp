/*
 * Tests that loading a script reads the format and tempo from its config, hands the format to each
 * effect, and reports bad values and unparsable format 2 modifiers on standard output while
 * loading still succeeds. Each test calls loadWith, which builds a scratch demo folder, loads the
 * script inside it and returns what loading left in a FormatLoad. Messages are compared whole, so
 * their wording, line numbers and escaping are all checked.
 */
#include "CDemo.h"
#include "CEffect.h"
#include "DemoFolder.h"
#include "TestDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What loading a script with `config` (besides its song) and one effect on an empty
// resource leaves: the format and tempo of the demo and its effect, and standard output.
struct FormatLoad {
    // Defaults mark what loading did not set: result stays -1 if loadScript is never reached, and
    // effectFormat stays One when no effect was made.
    int result = -1;
    ScriptFormat demoFormat = ScriptFormat::One;
    ScriptFormat effectFormat = ScriptFormat::One;
    double beatsPerMinute = -1;
    std::string output;
};

FormatLoad loadWith(const std::string& config, const std::string& effect = R"(<e resource="clear"/>)",
                    const std::string& resource = R"(<r type="empty" id="clear"/>)") {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    // The loader picture lets loading draw its bar with a picture present.
    folder.writeTga("data/loader.tga", 4, 4, 0, 0, 0);
    folder.writeScript("<script>\n<config>" + config + R"(<param name="song" value="song.wav"/></config>)" +
                       "\n<resources>" + resource + "</resources>\n<timeline>\n" + effect +
                       "\n</timeline>\n</script>\n");
    FormatLoad load;
    // The script path is relative, so it resolves only inside the entered folder. Locals are
    // destroyed in reverse order, so the demo goes before the folder is left.
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    // Capture covers only loadScript, so anything the constructor prints is not compared.
    testing::internal::CaptureStdout();
    load.result = demo.loadScript("data/script.xml");
    load.output = testing::internal::GetCapturedStdout();
    load.demoFormat = demo.scriptFormat;
    load.beatsPerMinute = demo.tempo.beatsPerMinute;
    // Only the first effect's format is read, and only when loading made one.
    if (!demo.effects.empty()) load.effectFormat = demo.effects[0]->getScriptFormat();
    return load;
}

}  // namespace

// The cases show the parameter name matching in any letter case, "2.0" being refused as a format,
// a missing bpm leaving tempo 0, and control bytes in a value printed as \x escapes.
TEST(LoadScriptFormat, ConfigChoosesTheFormatAndTempo) {
    struct Case {
        const char* config;
        ScriptFormat format;
        double beatsPerMinute;
        const char* output;
    };
    const std::vector<Case> cases = {
        {"", ScriptFormat::One, 0, ""},
        {R"(<param name="format" value="1"/>)", ScriptFormat::One, 0, ""},
        {R"(<param name="Format" value="2"/>)", ScriptFormat::Two, 0, ""},
        {R"(<param name="format" value="3"/>)", ScriptFormat::One, 0,
         "script: unknown format \"3\": this player knows formats 1 and 2; playing as format 1\n"},
        {R"(<param name="format" value="2.0"/>)", ScriptFormat::One, 0,
         "script: unknown format \"2.0\": this player knows formats 1 and 2; playing as format 1\n"},
        {R"(<param name="format" value="2"/><param name="bpm" value="128"/>)", ScriptFormat::Two, 128, ""},
        {R"(<param name="bpm" value="fast"/>)", ScriptFormat::One, 0,
         "script: bpm \"fast\" is not a positive number: modifiers have no beat and bar\n"},
        {R"(<param name="bpm" value="-90"/>)", ScriptFormat::One, 0,
         "script: bpm \"-90\" is not a positive number: modifiers have no beat and bar\n"},
        // A terminal's title sequence in the script is shown, not obeyed.
        {"<param name=\"format\" value=\"\x1b]0;owned\x07\"/>", ScriptFormat::One, 0,
         "script: unknown format \"\\x1b]0;owned\\x07\": this player knows formats 1 and 2; playing as format 1\n"},
    };
    for (const Case& c : cases) {
        const FormatLoad load = loadWith(c.config);
        EXPECT_EQ(load.result, 0) << c.config;
        EXPECT_EQ(load.demoFormat, c.format) << c.config;
        // The effect carries the demo's format, so both are checked against the same expected
        // value.
        EXPECT_EQ(load.effectFormat, c.format) << c.config;
        EXPECT_EQ(load.beatsPerMinute, c.beatsPerMinute) << c.config;
        EXPECT_EQ(load.output, c.output) << c.config;
    }
}

// The third modifier parses, so only two lines are printed. "band0 *" has seven characters, so the
// parse fails at character 8.
TEST(LoadScriptFormat, AFormat2ModifierThatDoesNotParseIsNamedWithItsLineAndLoadingGoesOn) {
    const FormatLoad load = loadWith(R"(<param name="format" value="2"/>)",
                                     "<e resource=\"clear\" start=\"1\">\n"
                                     "<p name=\"a\" value=\"1\" modifier=\"band0 *\"/>\n"
                                     "<p name=\"r\" value=\"1\" modifier=\"beat\"/>\n"
                                     "<p name=\"g\" value=\"1\" modifier=\"clamp(band0 * 20, 0, 1)\"/></e>");
    EXPECT_EQ(load.result, 0);
    EXPECT_EQ(load.output,
              "script: line 6, effect of \"clear\": the modifier of \"a\", \"band0 *\", does not parse at character 8: "
              "Unexpected end of expression; \"a\" keeps its static value\n"
              "script: line 7, effect of \"clear\": the modifier of \"r\", \"beat\", does not parse at character 1: "
              "\"beat\" is no variable or function a modifier knows (\"beat\" needs a \"bpm\" in the config); \"r\" "
              "keeps its static value\n");
}

// The same modifier that fails in format 2 produces no message in format 1.
TEST(LoadScriptFormat, Format1ModifiersAreNotCompiled) {
    const FormatLoad load = loadWith("", R"(<e resource="clear"><p name="a" value="1" modifier="band0 *"/></e>)");
    EXPECT_EQ(load.result, 0);
    EXPECT_EQ(load.output, "") << "format 1 reads the first word and says nothing";
}

// An id holding "cursor up, erase the line" reaches the terminal escaped, so it cannot wipe
// the message above it.
TEST(LoadScriptFormat, AnIdWithAnEscapeSequenceIsShownEscaped) {
    const std::string id = "clear\x1b[1A\x1b[2K";
    const std::string effect = "<e resource=\"" + id + "\">\n<p name=\"a\" value=\"1\" modifier=\"band0 *\"/></e>";
    const std::string resource = "<r type=\"empty\" id=\"" + id + "\"/>";
    const FormatLoad load = loadWith(R"(<param name="format" value="2"/>)", effect, resource);
    EXPECT_EQ(load.result, 0);
    EXPECT_EQ(load.output,
              "script: line 6, effect of \"clear\\x1b[1a\\x1b[2k\": the modifier of \"a\", \"band0 *\", does not parse "
              "at character 8: Unexpected end of expression; \"a\" keeps its static value\n");
}
