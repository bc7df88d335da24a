#include "DemoFolder.h"
#include "DemoLog.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The real player binary started in a demo folder, its output kept in the folder.
class PlayerProcess {
public:
    // `display` names another X server for the player; empty keeps the test's own.
    explicit PlayerProcess(const DemoFolder& folder, const std::string& display = "") {
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.path().c_str()) != 0) _exit(120);
            if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
            const int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
            _exit(121);
        }
    }
    ~PlayerProcess() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The exit status, or -1 when the player is still running after `limit`.
    int waitForExit(std::chrono::seconds limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
};

// What the player wrote, for failure messages.
std::string playerReport(const DemoFolder& folder) {
    return "output: " + testing::PrintToString(folder.readLines("output.txt")) +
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

// The Escape run gets an X server of its own: xdotool presses keys through XTest, and a
// press whose release finds the window already closed stays down on that server, where it
// would close the windows of every test running beside this one.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int number = 150;
        while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
               access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) {
            ++number;
        }
        name = ":" + std::to_string(number);
        pid = fork();
        if (pid == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(122);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int attempt = 0; attempt < 100 && access(socket.c_str(), F_OK) != 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~PrivateDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    const std::string& getName() const { return name; }

private:
    std::string name;
    pid_t pid = -1;
};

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
                                "<config> node count", "2", "<config> recognized count", "2",
                                "<resources> node count", "1", "<resources> recognized count", "1",
                                "att resource value clear", "att layer value 0", "<timeline> node count", "1",
                                "<timeline> recognized count", "1"}),
                   {"+ loadScript end --"}});
}

TEST(EndToEnd, PlaysTheSongToItsEnd) {
    DemoFolder folder;
    writeDemo(folder, 2.0);
    const Clock::time_point started = Clock::now();
    PlayerProcess player(folder);
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(60)), 0);

    // Three seconds of pause after loading, then the whole song.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(4900));
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), loadingLines(folder), {"display: Start playing song", "display: End of song"},
                      shutdownLines(0)}));
}

TEST(EndToEnd, EscapeEndsTheDemoBeforeTheSong) {
    DemoFolder folder;
    // Escape ends the run early; the song only has to outlast a slow, busy machine.
    writeDemo(folder, 10.0);
    PrivateDisplay display;
    PlayerProcess player(folder, display.getName());
    ASSERT_TRUE(waitForLogLine(folder, "display: Start playing song", std::chrono::seconds(30)))
        << playerReport(folder);
    ASSERT_TRUE(sendEscapeToWindow(windowTitle(folder), display.getName())) << playerReport(folder);
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 0);

    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), loadingLines(folder), {"display: Start playing song"}, shutdownLines(0)}));
}

TEST(EndToEnd, FailedLoadStillExitsCleanly) {
    DemoFolder folder;
    PlayerProcess player(folder);
    ASSERT_EQ(player.waitForExit(std::chrono::seconds(30)), 0);
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), {"+ loadScript start --", "  Error when loading script data/script.xml"},
                      shutdownLines(2)}));
}

}  // namespace
