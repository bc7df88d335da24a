#include "DemoFolder.h"
#include "PersonInput.h"
#include "PlayerProcess.h"
#include "PrivateDisplay.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool waitForOutput(const PlayerProcess& process, const std::string& text, std::chrono::seconds limit) {
    return waitUntil([&] { return process.output().find(text) != std::string::npos; }, limit);
}

// The names of the files in `folder`.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

const char* const title = "quorvane dev command test";

// A demo whose script is saved broken while it plays: the last good version plays on
// from a private copy of the script, which must go when the session ends, however it ends.
void writeDemo(const DemoFolder& folder) {
    folder.writeSong("data/song.wav", 30);
    folder.writeScript(std::string(R"(<script><config><param name="name" value=")") + title +
                       R"("/><param name="song" value="data/song.wav"/></config>)"
                       R"(<resources><resource type="empty" id="clear"/></resources>)"
                       R"(<timeline><effect resource="clear" layer="0"/></timeline></script>)");
}

// Escape, Ctrl-C and SIGTERM each end a session cleanly: the window closes, the song
// stops, nothing is left behind, and the exit status tells an interrupt from a quit.
TEST(DevCommand, EveryWayOfQuittingEndsCleanly) {
    struct Ending {
        const char* name;
        int signal;  // 0: Escape from the keyboard
        int status;
        const char* said;
    };
    const Ending endings[] = {
        {"Escape", 0, 0, ""},
        {"CtrlC", SIGINT, 130, "dev: interrupted: the session ends"},
        {"Terminate", SIGTERM, 130, "dev: interrupted: the session ends"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        DemoFolder folder;
        writeDemo(folder);
        PrivateDisplay display;
        // The session's temporary files go here, and only its own.
        ScratchDir temporary;
        PlayerProcess::Launch launch;
        launch.arguments = {"dev", folder.path()};
        launch.setVariables = {{"DISPLAY", display.getName()}, {"TMPDIR", temporary.path("")}};
        PlayerProcess process(launch);
        ASSERT_TRUE(waitForOutput(process, "dev: playing", std::chrono::seconds(30))) << process.output();

        folder.writeFile("data/script.xml", "<script>");
        ASSERT_TRUE(waitForOutput(process, "the last good version plays on", std::chrono::seconds(10)))
            << process.output();
        // A seek starts the last good version afresh from its private copy.
        const unsigned long window = windowNamed(display.getName(), title);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(PersonInput(display.getName(), window).press("Right"));
        ASSERT_TRUE(waitForOutput(process, "dev: seek to", std::chrono::seconds(10))) << process.output();
        // The line is printed as the seek begins; the copy is made while it loads.
        ASSERT_TRUE(waitUntil([&] { return filesIn(temporary.path("")).size() == 1; }, std::chrono::seconds(10)))
            << "the private copy of the last good script";

        if (ending.signal) {
            process.sendSignal(ending.signal);
        } else {
            ASSERT_TRUE(PersonInput(display.getName(), window).press("Escape"));
        }
        EXPECT_EQ(process.waitForExit(std::chrono::seconds(30)), ending.status) << process.output();
        EXPECT_NE(process.output().find(ending.said), std::string::npos) << process.output();
        EXPECT_TRUE(filesIn(temporary.path("")).empty()) << "the private copy of the script was left behind";
    }
}

// A log.txt that is a named pipe does not hold the session up: it plays, says so once,
// and SIGTERM ends it as usual.
TEST(DevCommand, ALogThatIsANamedPipeDoesNotBlock) {
    DemoFolder folder;
    writeDemo(folder);
    ASSERT_EQ(::mkfifo((folder.path() + "/log.txt").c_str(), 0600), 0);
    PrivateDisplay display;
    PlayerProcess::Launch launch;
    launch.arguments = {"dev", folder.path()};
    launch.setVariables = {{"DISPLAY", display.getName()}};
    PlayerProcess process(launch);
    ASSERT_TRUE(waitForOutput(process, "dev: playing", std::chrono::seconds(30))) << process.output();
    process.sendSignal(SIGTERM);
    EXPECT_EQ(process.waitForExit(std::chrono::seconds(30)), 130) << process.output();
    const std::string said = "quorvane: log.txt is a named pipe: no log is written";
    const std::string output = process.output();
    EXPECT_NE(output.find(said), std::string::npos) << output;
    EXPECT_EQ(output.find(said), output.rfind(said)) << "said once: " << output;
}

}  // namespace
