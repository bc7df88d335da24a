#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The real quorvane binary, run with arguments as a person would run it, in a working
// directory of the test's choosing; standard output and error go to one file.
class PlayerProcess {
public:
    struct Limits {
        // Largest file the process may write, in bytes (a disk that fills up); negative
        // for no limit. Writes past it fail with "File too large".
        long long fileSize = -1;
    };

    PlayerProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                  const std::string& outputPath, Limits limits);
    PlayerProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                  const std::string& outputPath)
        : PlayerProcess(arguments, workingDirectory, outputPath, Limits()) {}
    // Kills the process if it is still running.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // The exit status (128 + the signal for a process a signal ended), or -1 when it is
    // still running after `limit`.
    int waitForExit(std::chrono::seconds limit);
    void sendSignal(int signalNumber);

private:
    pid_t pid = -1;
    bool exited = false;
};

// What a finished run of the binary said and how it ended.
struct PlayerRun {
    int status = -1;
    std::string output;
};

// Runs the binary with `arguments` in `workingDirectory` to its end (or `limit`).
PlayerRun runPlayer(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                    std::chrono::seconds limit = std::chrono::seconds(120));
