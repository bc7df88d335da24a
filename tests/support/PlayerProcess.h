#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Variables set for a process on top of the test's own environment (another X server, a
// locale).
using Environment = std::vector<std::pair<std::string, std::string>>;

// The real quorvane binary, run with arguments as a person runs it, in a working
// directory of the test's choosing; standard output and error go to one file.
class PlayerProcess {
public:
    // `outputPath` is taken relative to `workingDirectory`.
    PlayerProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                  const std::string& outputPath, const Environment& environment = {});
    // Kills the process if it is still running.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // The exit status (128 + the signal for a process a signal ended), or -1 when it is
    // still running after `limit`.
    int waitForExit(std::chrono::seconds limit);

private:
    pid_t pid = -1;
    bool exited = false;
};
