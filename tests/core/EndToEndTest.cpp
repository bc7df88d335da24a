#include "DemoFolder.h"
#include "DemoLog.h"
#include "PersonInput.h"
#include "PlayerProcess.h"
#include "PrivateDisplay.h"
#include "PrivateLocale.h"
#include "ScratchDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using Environment = std::vector<std::pair<std::string, std::string>>;

// The real player binary started in a demo folder, as a person starts it there.
PlayerProcess::Launch inFolder(const DemoFolder& folder, const Environment& environment = {}) {
    PlayerProcess::Launch launch;
    launch.workingDirectory = folder.path();
    launch.setVariables = environment;
    return launch;
}

// What the player wrote, for failure messages.
std::string playerReport(const PlayerProcess& player, const DemoFolder& folder) {
    return "output: " + testing::PrintToString(player.outputLines()) +
           "\nlog: " + testing::PrintToString(folder.readLines("log.txt"));
}

bool logHas(const DemoFolder& folder, const std::string& line) {
    const std::vector<std::string> lines = folder.readLines("log.txt");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool waitForLogLine(const DemoFolder& folder, const std::string& line, std::chrono::seconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (logHas(folder, line)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool sendEscapeToWindow(const std::string& title, const std::string& display) {
    const std::string search = "DISPLAY=" + display + " xdotool search --name '^" + title + "$'";
    if (std::system((search + " >/dev/null").c_str()) != 0) return false;
    std::system((search + " key --window %@ Escape >/dev/null 2>&1").c_str());
    return true;
}

// Tests may run side by side on one X server: each window gets its folder's unique name.
std::string windowTitle(const DemoFolder& folder) {
    return "quorvane " + folder.path().substr(folder.path().rfind('/') + 1);
}

// A demo folder with a song, a loader picture and a timeline that clears.
void writeDemo(const DemoFolder& folder, double songSeconds) {
    folder.writeSong("music/song.wav", songSeconds);
    folder.writeTga("data/loader.tga", 128, 64, 40, 80, 200);
    folder.writeScript(std::string(R"(<script><config><param name="name" value=")") + windowTitle(folder) +
                       R"("/><param name="song" value="music/song.wav"/></config>)"
                       R"(<globals><blendings><b name="add" src="SRC_ALPHA" dst="ONE"/></blendings></globals>)"
                       R"(<resources><r type="empty" id="Clear"/></resources>)"
                       R"(<timeline><e resource="clear" layer="0"/></timeline></script>)");
}

std::vector<std::string> loadingLines(const DemoFolder& folder) {
    return joined({{"+ loadScript start --"},
                   indented(2, {"loadScriptConfigParseParam: name, value=" + windowTitle(folder),
                                "loadScriptConfigParseParam: song, value=music/song.wav", "  Loading song",
                                "<config> node count", "2", "<config> recognized count", "2", "<resources> node count",
                                "1", "<resources> recognized count", "1", "att resource value clear",
                                "att layer value 0", "<timeline> node count", "1", "<timeline> recognized count", "1"}),
                   {"+ loadScript end --"}});
}

TEST(EndToEnd, PlaysTheSongToItsEnd) {
    DemoFolder folder;
    writeDemo(folder, 1.0);
    const Clock::time_point started = Clock::now();
    PlayerProcess player(inFolder(folder));
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(60)), 0);

    // Three seconds of pause after loading, then the whole song.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(3900));
    EXPECT_EQ(folder.readLines("log.txt"), joined({constructionLines(),
                                                   loadingLines(folder),
                                                   {"display: Start playing song", "display: End of song"},
                                                   shutdownLines(0)}));
}

// A log.txt that is a symbolic link or a named pipe (a demo unpacked from someone's
// archive) is neither written through nor waited on: the demo plays, says so once, and
// the file the link names is untouched.
TEST(EndToEnd, ALogThatIsNotARegularFileIsLeftAlone) {
    struct Run {
        explicit Run(bool link) : link(link) {}
        bool link;
        DemoFolder folder;
        ScratchDir outside;
        std::unique_ptr<PlayerProcess> player;
    };
    // Side by side: each run spends most of its time in the pause after loading.
    Run runs[] = {Run(true), Run(false)};
    for (Run& run : runs) {
        writeDemo(run.folder, 0.5);
        run.outside.write("precious", "keep me");
        const std::string log = run.folder.path() + "/log.txt";
        if (run.link) {
            ASSERT_EQ(::symlink(run.outside.path("precious").c_str(), log.c_str()), 0);
        } else {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        }
        run.player = std::make_unique<PlayerProcess>(inFolder(run.folder));
    }
    for (Run& run : runs) {
        SCOPED_TRACE(run.link ? "symbolic link" : "named pipe");
        ASSERT_EQ(run.player->waitForExit(std::chrono::seconds(60)), 0) << run.player->output();
        EXPECT_EQ(run.outside.read("precious"), "keep me");
        const std::string said = std::string("quorvane: log.txt is ") +
                                 (run.link ? "a symbolic link" : "a named pipe") +
                                 ": no log is written (the log is only ever a regular file)";
        const std::vector<std::string> lines = run.player->outputLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 1) << run.player->output();
    }
}

TEST(EndToEnd, EscapeEndsTheDemoBeforeTheSong) {
    DemoFolder folder;
    // Escape ends the run early; the song only has to outlast a slow, busy machine.
    writeDemo(folder, 10.0);
    PrivateDisplay display;
    PlayerProcess player(inFolder(folder, {{"DISPLAY", display.getName()}}));
    ASSERT_TRUE(waitForLogLine(folder, "display: Start playing song", std::chrono::seconds(30)))
        << playerReport(player, folder);
    ASSERT_TRUE(sendEscapeToWindow(windowTitle(folder), display.getName())) << playerReport(player, folder);
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 0);

    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), loadingLines(folder), {"display: Start playing song"}, shutdownLines(0)}));
}

// A demo whose loading takes many seconds: every resource moves the loader's bar, drawn
// and shown once per resource.
void writeSlowLoadingDemo(const DemoFolder& folder) {
    const int resourceCount = 20000;
    folder.writeSong("music/song.wav", 10.0);
    folder.writeTga("data/loader.tga", 512, 256, 40, 80, 200);
    std::string resources;
    for (int index = 0; index < resourceCount; ++index) {
        resources += "<r type=\"empty\" id=\"clear" + std::to_string(index) + "\"/>";
    }
    folder.writeScript(std::string(R"(<script><config><param name="name" value=")") + windowTitle(folder) +
                       R"("/><param name="song" value="music/song.wav"/></config>)"
                       "<resources>" +
                       resources +
                       "</resources>"
                       R"(<timeline><e resource="clear0" layer="0"/></timeline></script>)");
}

// Ctrl-C and SIGTERM while the demo loads end the load between two resources: the player,
// capture and the development mode stop at once with status 130 and say so, the log ends
// as every run's log ends, and a capture leaves no file behind.
TEST(EndToEnd, AStopSignalWhileLoadingEndsTheRunAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int signal;
        std::string said;
    };
    ScratchDir work;
    const std::string video = work.path("video.mp4");
    const Case cases[] = {
        {"player, Ctrl-C", {}, SIGINT, "quorvane: interrupted: the demo ends"},
        {"player, SIGTERM", {}, SIGTERM, "quorvane: interrupted: the demo ends"},
        {"capture",
         {"capture", "-o", video},
         SIGINT,
         "quorvane capture: interrupted while loading: nothing was written"},
        {"dev", {"dev"}, SIGINT, "dev: interrupted: the session ends"},
    };
    PrivateDisplay display;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFolder folder;
        writeSlowLoadingDemo(folder);
        PlayerProcess::Launch launch = inFolder(folder, {{"DISPLAY", display.getName()}});
        launch.arguments = c.arguments;
        PlayerProcess player(launch);
        ASSERT_TRUE(waitForLogLine(folder, "  <config> recognized count", std::chrono::seconds(60)))
            << playerReport(player, folder);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Clock::time_point signalled = Clock::now();
        player.sendSignal(c.signal);
        ASSERT_EQ(player.waitForExit(std::chrono::seconds(60)), 130) << playerReport(player, folder);
        EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(3)) << "the load went on after the signal";

        const std::vector<std::string> said = player.outputLines();
        EXPECT_NE(std::find(said.begin(), said.end(), c.said), said.end()) << playerReport(player, folder);
        const std::vector<std::string> log = folder.readLines("log.txt");
        EXPECT_FALSE(logHas(folder, "  <resources> node count")) << "the signal came after the resources loaded";
        const std::vector<std::string> ending = joined({{"  loadScript: interrupted"}, shutdownLines(2)});
        ASSERT_GE(log.size(), ending.size()) << playerReport(player, folder);
        EXPECT_EQ(std::vector<std::string>(log.end() - ending.size(), log.end()), ending)
            << playerReport(player, folder);
        EXPECT_TRUE(std::filesystem::is_empty(work.path(""))) << "a capture left a file behind";
    }
}

// Ctrl-C while the song plays ends the demo as Escape does, with status 130.
TEST(EndToEnd, CtrlCWhilePlayingEndsTheDemoAsEscapeDoes) {
    DemoFolder folder;
    writeDemo(folder, 10.0);
    PrivateDisplay display;
    PlayerProcess player(inFolder(folder, {{"DISPLAY", display.getName()}}));
    ASSERT_TRUE(waitForLogLine(folder, "display: Start playing song", std::chrono::seconds(30)))
        << playerReport(player, folder);
    player.sendSignal(SIGINT);
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 130) << playerReport(player, folder);

    const std::vector<std::string> said = player.outputLines();
    EXPECT_NE(std::find(said.begin(), said.end(), "quorvane: interrupted: the demo ends"), said.end())
        << playerReport(player, folder);
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), loadingLines(folder), {"display: Start playing song"}, shutdownLines(0)}));
}

// The development mode's keys and file watching belong to `quorvane dev` alone: the plain
// player takes Space, F1, the seeks, the loop marks and a saved script as if nothing had
// happened, and plays its song to the end.
TEST(EndToEnd, DevelopmentKeysAndSavesChangeNothing) {
    DemoFolder folder;
    writeDemo(folder, 2.0);
    PrivateDisplay display;
    PlayerProcess player(inFolder(folder, {{"DISPLAY", display.getName()}}));
    ASSERT_TRUE(waitForLogLine(folder, "display: Start playing song", std::chrono::seconds(30)))
        << playerReport(player, folder);
    const unsigned long window = windowNamed(display.getName(), windowTitle(folder));
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(PersonInput(display.getName(), window).press("space F1 Home shift+Right bracketleft bracketright l r"));
    folder.writeScript("<script>");
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(60)), 0) << playerReport(player, folder);

    EXPECT_EQ(folder.readLines("log.txt"), joined({constructionLines(),
                                                   loadingLines(folder),
                                                   {"display: Start playing song", "display: End of song"},
                                                   shutdownLines(0)}));
    EXPECT_EQ(player.output().find("dev:"), std::string::npos) << player.output();
}

// A run that never plays exits with status 1, says why on standard output, and still
// ends with the whole shutdown in the log.
TEST(EndToEnd, FailedLoadsExitWithStatusOne) {
    struct Case {
        const char* name;
        std::function<void(const DemoFolder&)> make;
        std::string output;   // a line the player prints; empty: none looked for
        std::string logLine;  // the log line that says why, at the loader's indentation
    };
    const std::string song = R"(<param name="song" value="song.wav"/>)";
    const Case cases[] = {
        {"NoScript", [](const DemoFolder&) {}, "data/script.xml: error: cannot be opened",
         "Error when loading script data/script.xml"},
        {"NotWellFormed", [](const DemoFolder& folder) { folder.writeScript("<script>\n  <config>\n</script>\n"); },
         "data/script.xml:3:1: error: end tag missing or not matching the open element",
         "Error when loading script data/script.xml"},
        {"NestedSixtyThousandDeep",
         [](const DemoFolder& folder) {
             std::string text;
             for (int i = 0; i < 60000; ++i) text += "<a>";
             folder.writeScript(text);
         },
         "data/script.xml:1:769: error: elements nested more than 256 deep",
         "Error when loading script data/script.xml"},
        {"ScriptIsANamedPipe",
         [](const DemoFolder& folder) { mkfifo((folder.path() + "/data/script.xml").c_str(), 0600); },
         "data/script.xml: error: not a regular file", "Error when loading script data/script.xml"},
        {"NoSong",
         [](const DemoFolder& folder) { folder.writeScript("<script><config/><resources/><timeline/></script>"); }, "",
         "loadScript: ERROR: Music was not loaded"},
        {"NoTimeline",
         [&](const DemoFolder& folder) {
             folder.writeSong("song.wav", 1.0);
             folder.writeScript("<script><config>" + song + "</config><resources/></script>");
         },
         "", "ERROR: <timeline> node NOT found!"},
    };
    // All cases side by side, each in its own folder: every run waits on its window and
    // sound device much longer than it works.
    std::vector<std::unique_ptr<DemoFolder>> folders;
    std::vector<std::unique_ptr<PlayerProcess>> players;
    for (const Case& c : cases) {
        folders.push_back(std::make_unique<DemoFolder>());
        c.make(*folders.back());
        players.push_back(std::make_unique<PlayerProcess>(inFolder(*folders.back())));
    }
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        const DemoFolder& folder = *folders[index];
        PlayerProcess& player = *players[index];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 1) << playerReport(player, folder);

        if (!c.output.empty()) {
            const std::vector<std::string> said = player.outputLines();
            EXPECT_NE(std::find(said.begin(), said.end(), c.output), said.end()) << playerReport(player, folder);
        }
        const std::vector<std::string> log = folder.readLines("log.txt");
        const std::vector<std::string> ending = joined({{"  " + c.logLine}, shutdownLines(2)});
        ASSERT_GE(log.size(), ending.size()) << playerReport(player, folder);
        EXPECT_EQ(std::vector<std::string>(log.end() - ending.size(), log.end()), ending)
            << playerReport(player, folder);
    }
}

// The log of a load that stopped because the window did not open.
void expectWindowFailureLog(const DemoFolder& folder) {
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(),
                      {"+ loadScript start --"},
                      indented(2, {"loadScriptConfigParseParam: name, value=" + windowTitle(folder),
                                   "loadScriptConfigParseParam: song, value=music/song.wav", "  Loading song",
                                   "<config> node count", "2", "<config> recognized count", "2",
                                   "loadScript: ERROR: Window was not opened"}),
                      shutdownLines(2)}));
}

// With no window the player stops before it makes any texture: one line on standard
// output with the window library's reason, one in the log, status 1. Without a sound
// device one more line says so, and the sound libraries say nothing themselves (ALSA asked
// for a device it does not have prints a line for every step of its search).
TEST(EndToEnd, WindowThatCannotOpenEndsWithStatusOne) {
    const std::string nowhere = ":" + std::to_string(unusedDisplayNumber(400));
    const std::string windowLine = "Window: can't open a 640 x 480 window: X11: Failed to open display " + nowhere;
    const Environment noSoundDevice = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "quorvane_no_such_device"}};
    for (const bool soundDeviceMissing : {false, true}) {
        DemoFolder folder;
        writeDemo(folder, 1.0);
        Environment environment = soundDeviceMissing ? noSoundDevice : Environment{};
        environment.push_back({"DISPLAY", nowhere});
        PlayerProcess player(inFolder(folder, environment));
        ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 1) << playerReport(player, folder);

        std::vector<std::string> lines = player.outputLines();
        const bool soundOffSaid = !lines.empty() && lines.front().rfind("Sound is off (", 0) == 0;
        if (soundOffSaid) lines.erase(lines.begin());
        EXPECT_EQ(lines, std::vector<std::string>{windowLine}) << playerReport(player, folder);
        EXPECT_TRUE(soundOffSaid || !soundDeviceMissing) << playerReport(player, folder);
        expectWindowFailureLog(folder);
    }
}

// The window library sets the C library's locale from the environment; in a Turkish
// locale the capital I of type="Image" and id="Intro" must still fold to 'i'.
TEST(EndToEnd, TurkishLocaleKeepsTypesAndIds) {
    const PrivateLocale turkish("tr_TR", "UTF-8");
    ASSERT_TRUE(turkish.ok()) << turkish.failure();
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeTga("data/loader.tga", 64, 32, 40, 80, 200);
    folder.writeTga("data/intro.tga", 16, 16, 255, 255, 255);
    folder.writeScript(R"(<script><config><param name="Song" value="song.wav"/></config><resources>)"
                       R"(<resource type="Image" id="Intro" src="data/intro.tga"/></resources>)"
                       R"(<timeline><effect resource="INTRO" layer="1"/></timeline></script>)");
    PlayerProcess player(
        inFolder(folder, {{"LOCPATH", turkish.folder()}, {"LC_ALL", turkish.name()}, {"LANG", turkish.name()}}));
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(60)), 0) << playerReport(player, folder);

    const std::vector<std::string> log = folder.readLines("log.txt");
    for (const char* counted :
         {"  <config> recognized count", "  <resources> recognized count", "  <timeline> recognized count"}) {
        const auto caption = std::find(log.begin(), log.end(), counted);
        ASSERT_TRUE(caption != log.end() && caption + 1 != log.end()) << counted << playerReport(player, folder);
        EXPECT_EQ(*(caption + 1), "  1") << counted;
    }
}

}  // namespace
