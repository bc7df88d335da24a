/*
 * Runs the player binary as a child process and collects what it prints. The constructor forks;
 * the child applies the Launch's directory, environment and file size limit, sends stdout and
 * stderr to one scratch file, and execs. waitForExit polls for an exit status until a deadline,
 * and the destructor kills and reaps a child still running. output reads the file, so it holds
 * everything printed so far.
 */
#include "PlayerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

PlayerProcess::PlayerProcess(const Launch& launch) {
    const std::string outputPath = scratch.path("output.txt");
    // argv points into binary and the copied arguments, which stay alive until execv in the child.
    // The list ends with nullptr, as execv needs.
    std::vector<char*> argv;
    std::string binary = QUORVANE_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> arguments = launch.arguments;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // fork returns 0 in the child, which never returns from this block. A negative result means
    // fork failed, which the destructor's pid > 0 check skips.
    pid = fork();
    if (pid == 0) {
        // Exit codes 120, 121 and 122 tell a failed chdir, exec or output file apart from the
        // player's own codes.
        if (!launch.workingDirectory.empty() && chdir(launch.workingDirectory.c_str()) != 0) _exit(120);
        for (const std::string& name : launch.unsetVariables) unsetenv(name.c_str());
        for (const auto& variable : launch.setVariables) setenv(variable.first.c_str(), variable.second.c_str(), 1);
        // Both streams share one file, so their lines appear interleaved in the order written.
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(122);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // A negative fileSizeLimit means no limit is set.
        if (launch.fileSizeLimit >= 0) {
            // Ignored, the signal lets the write fail with EFBIG instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit size = {static_cast<rlim_t>(launch.fileSizeLimit), static_cast<rlim_t>(launch.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        execv(QUORVANE_BINARY, argv.data());
        // Reached only if execv fails. _exit leaves the parent's copied state alone, running no
        // exit handlers.
        _exit(121);
    }
}

PlayerProcess::~PlayerProcess() {
    // Kill and reap, so no child is left running or unreaped after a test.
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

int PlayerProcess::waitForExit(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            // A signal death reports 128 plus the signal number; a timeout returns −1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Polls every 10 ms instead of blocking, so the deadline is kept.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

void PlayerProcess::sendSignal(int signalNumber) {
    // No signal once the child has been reaped, since its pid may belong to another process.
    if (pid > 0 && !exited) kill(pid, signalNumber);
}

std::string PlayerProcess::output() const {
    return scratch.read("output.txt");
}

std::vector<std::string> PlayerProcess::outputLines() const {
    std::istringstream text(output());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// A run past the limit gives status −1; the process's destructor then kills it, after its output
// has been read.
PlayerRun runPlayer(const PlayerProcess::Launch& launch, std::chrono::seconds limit) {
    PlayerProcess process(launch);
    const int status = process.waitForExit(limit);
    return {status, process.output()};
}
