/*
 * Starts a development session on a private display with rules that record what they see. It
 * checks that the rules get the script text and the decoded song length at start. It then checks
 * they run again after a "set" control writes a new version of the script. The session must list
 * only the current version's rule errors. The recorder is shared through a shared_ptr, so the test
 * can read what the function held by the options recorded.
 */
#include "ControlRequest.h"
#include "DemoFolder.h"
#include "DevSession.h"
#include "PrivateDisplay.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 160 by 120 demo with one red colour plane on layer 1; its g attribute is what the test later
// sets.
const std::string script = R"(<script><config><param name="song" value="data/song.wav"/>)"
                           R"(<param name="screenwidth" value="160"/><param name="screenheight" value="120"/>)"
                           R"(</config><resources><resource type="colorplane" id="paint" r="1" g="0" b="0"/>)"
                           R"(</resources><timeline><effect resource="paint" layer="1"/></timeline></script>)";

// Rules that find one error in every version they see, and remember what they were given.
struct RecordingRules {
    // Text of each version seen, in call order; its size numbers the error messages.
    std::vector<std::string> texts;
    std::vector<double> songSeconds;

    std::vector<ReloadProblem> operator()(const std::string& scriptPath, const HeldDemo& held) {
        std::ifstream file(scriptPath, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        songSeconds.push_back(held.songSeconds);
        // One error per call, numbered by how many versions have been seen, e.g. "version 2" on
        // the second.
        return {{true, scriptPath + ":1:1: error: version " + std::to_string(texts.size()), "a hint"}};
    }
};

// The rules run on the version that loaded first and on each version the mode writes, with
// the length of the song the load decoded; their errors are listed while the version plays.
TEST(ScriptRules, RunOnEachVersionLoadedAndWrittenWithTheLoadedSong) {
    PrivateDisplay display;
    // Points DISPLAY at the private display for the session's window.
    ScopedEnv displayVariable("DISPLAY", display.getName());
    DemoFolder folder;
    folder.writeSong("data/song.wav", 12);
    folder.writeScript(script);
    DemoFolderEntered entered(folder);
    auto rules = std::make_shared<RecordingRules>();
    DevOptions options;
    // The lambda holds the shared pointer by value, so the recorder lives as long as any copy of
    // the options.
    options.scriptRules = [rules](const std::string& path, const HeldDemo& held) { return (*rules)(path, held); };
    DevSession session(options);
    ASSERT_TRUE(session.start()) << "an error of the rules does not keep the script from loading";
    ASSERT_TRUE(session.frame());

    ASSERT_EQ(rules->texts.size(), 1u);
    EXPECT_EQ(rules->texts[0], script);
    // The song was written with 12 and must decode to about 12 seconds.
    EXPECT_NEAR(rules->songSeconds[0], 12, 0.01);
    ASSERT_EQ(session.problems().size(), 1u);
    EXPECT_EQ(session.problems()[0].text, "data/script.xml:1:1: error: version 1");
    EXPECT_EQ(session.problems()[0].hint, "a hint");

    ControlRequest request;
    std::string problem;
    ASSERT_TRUE(parseControlLine("set paint g 0.5", request, problem)) << problem;
    // rfind at position 0 tests that the reply starts with "ok set".
    EXPECT_EQ(session.control(request).rfind("ok set", 0), 0u);
    ASSERT_EQ(rules->texts.size(), 2u);
    EXPECT_NE(rules->texts[1].find(R"(g="0.5")"), std::string::npos) << rules->texts[1];
    // Still one problem: the new version's error replaces the first, it is not added to it.
    ASSERT_EQ(session.problems().size(), 1u);
    EXPECT_EQ(session.problems()[0].text, "data/script.xml:1:1: error: version 2");
    EXPECT_TRUE(session.frame());
}

}  // namespace
