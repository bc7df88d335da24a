/*
 * Runs loaderProblems on scripts written into a demo folder and compares the texts it returns with
 * the loader's own messages. Each message is prefixed by the script path and a line and column.
 * The folder is entered once with one song file. Its script is rewritten for each case, so all
 * cases share that song.
 */
#include "DemoFolder.h"
#include "LoadProblems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns problems into their texts for a single EXPECT_EQ, and fails the test for any problem not
// marked as an error.
std::vector<std::string> texts(const std::vector<ReloadProblem>& problems) {
    std::vector<std::string> lines;
    for (const ReloadProblem& problem : problems) {
        EXPECT_TRUE(problem.error) << problem.text;
        lines.push_back(problem.text);
    }
    return lines;
}

// What keeps the loader from loading, with its own words and the script position it
// concerns; a script that loads has no problem.
TEST(LoadProblems, TheLoadersRefusalsWithTheirPositions) {
    const std::string song = R"(<param name="song" value="data/song.wav"/>)";
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"Loads", "<script>\n<config>" + song + "</config>\n<resources/>\n<timeline/>\n</script>\n", {}},
        {"SongNamedInCapitals",
         R"(<script><config><param name="SONG" value="data/song.wav"/></config><resources/><timeline/></script>)",
         {}},
        {"NotWellFormed",
         "<script>\n  <config>\n    <param name=\"song\" value=\"data/song.wav\"/>\n",
         {"data/script.xml:4:1: error: end tag missing or not matching the open element\n"
          "  note: <config> opened at 2:3"}},
        {"NoScriptElement",
         "<?xml version=\"1.0\"?>\n<demo/>\n",
         {"data/script.xml:2:1: error: <script> node NOT found!"}},
        {"NoConfig",
         "<script>\n  <resources/><timeline/>\n</script>",
         {"data/script.xml:1:1: error: <config> node NOT found!"}},
        {"NoSectionsAtAll",
         "\n <script>" + std::string("<config>") + song + "</config></script>",
         {"data/script.xml:2:2: error: <resources> node NOT found!",
          "data/script.xml:2:2: error: <timeline> node NOT found!"}},
        {"NoSong",
         "<script>\n  <config/>\n  <resources/><timeline/></script>",
         {"data/script.xml:2:3: error: Music was not loaded: <config> names no song"}},
        {"SongMissing",
         "<script><config>\n  <param name=\"song\" value=\"data/gone.wav\"/></config><resources/><timeline/></script>",
         {"data/script.xml:2:3: error: Music was not loaded: the song data/gone.wav cannot be opened"}},
        {"SongIsAFolder",
         "<script><config>\n  <param name=\"song\" value=\"data\"/></config><resources/><timeline/></script>",
         {"data/script.xml:2:3: error: Music was not loaded: the song data not a regular file"}},
    };
    DemoFolder folder;
    folder.writeSong("data/song.wav", 0.5);
    DemoFolderEntered entered(folder);
    for (const Case& c : cases) {
        // Names the case in any failure, since all cases run in one test.
        SCOPED_TRACE(c.name);
        // Overwrites the same script file, so each case sees only its own text.
        folder.writeScript(c.script);
        EXPECT_EQ(texts(loaderProblems("data/script.xml")), c.problems);
    }
}

// No script is written here, so the loader cannot open one and the message carries no position.
TEST(LoadProblems, ScriptThatCannotBeRead) {
    DemoFolder folder;
    DemoFolderEntered entered(folder);
    EXPECT_EQ(texts(loaderProblems("data/script.xml")),
              std::vector<std::string>{"data/script.xml: error: cannot be opened"});
}

}  // namespace
