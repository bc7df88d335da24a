#pragma once
#include "ScratchDir.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The quorvane binary run as a person runs it: with arguments, in a working folder, with
// some environment variables removed (DISPLAY, to show a tool needs no display), its
// standard output and error kept together.
class PlayerProcess {
public:
    struct Launch {
        std::vector<std::string> arguments = {};
        std::string workingDirectory = {};  // empty: the test's own
        std::vector<std::string> unsetVariables = {};
        // Set on top of the test's own (another X server, a locale).
        std::vector<std::pair<std::string, std::string>> setVariables = {};
        // Largest file it may write, in bytes (a disk that fills up); negative for no limit.
        // Writes past it fail with "File too large".
        long long fileSizeLimit = -1;
    };

    explicit PlayerProcess(const Launch& launch);
    // Kills it when it is still running.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // The exit status (128 + the signal for a signal), or -1 when it still runs after `limit`.
    int waitForExit(std::chrono::seconds limit);
    void sendSignal(int signalNumber);
    // Everything it wrote so far.
    std::string output() const;
    // The same, line by line.
    std::vector<std::string> outputLines() const;

private:
    ScratchDir scratch;
    pid_t pid = -1;
    bool exited = false;
};

// Runs it to its end: the exit status (-1 when it ran past `limit` and was killed) and what
// it wrote.
struct PlayerRun {
    int status;
    std::string output;
};
PlayerRun runPlayer(const PlayerProcess::Launch& launch, std::chrono::seconds limit = std::chrono::seconds(60));
