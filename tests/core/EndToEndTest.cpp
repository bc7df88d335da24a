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
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The real player binary started in a demo folder, its output kept in the folder.
class PlayerProcess {
public:
    explicit PlayerProcess(const DemoFolder& folder) {
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.path().c_str()) != 0) _exit(120);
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

bool sendEscapeToWindow(const std::string& title) {
    const std::string search = "xdotool search --name '^" + title + "$'";
    if (std::system((search + " >/dev/null").c_str()) != 0) return false;
    // The player may close its window on the press, before the release reaches it: the
    // command then fails, and the key stays down on the X server (xdotool presses through
    // XTest), closing every later window of the run. So the release is sent once more.
    std::system((search + " key --window %@ Escape >/dev/null 2>&1").c_str());
    return std::system("xdotool keyup Escape") == 0;
}

// Tests may run side by side on one X server: each window gets its folder's unique name.
std::string windowTitle(const DemoFolder& folder) {
    return "quorvane " + folder.path().substr(folder.path().rfind('/') + 1);
}

// A demo folder with a 2-second song, a loader picture and a timeline that clears.
void writeDemo(const DemoFolder& folder) {
    folder.writeSong("music/song.wav", 2.0);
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
    writeDemo(folder);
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
    writeDemo(folder);
    PlayerProcess player(folder);
    ASSERT_TRUE(waitForLogLine(folder, "display: Start playing song", std::chrono::seconds(30)));
    ASSERT_TRUE(sendEscapeToWindow(windowTitle(folder)));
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
