#include "PlayerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

PlayerProcess::PlayerProcess(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                             const std::string& outputPath, Limits limits) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QUORVANE_BINARY));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        if (chdir(workingDirectory.c_str()) != 0) _exit(120);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (limits.fileSize >= 0) {
            // Ignored, the signal lets the write fail with EFBIG instead of ending the process.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit size = {static_cast<rlim_t>(limits.fileSize), static_cast<rlim_t>(limits.fileSize)};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        execv(QUORVANE_BINARY, argv.data());
        _exit(121);
    }
}

PlayerProcess::~PlayerProcess() {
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
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void PlayerProcess::sendSignal(int signalNumber) {
    if (pid > 0 && !exited) kill(pid, signalNumber);
}

PlayerRun runPlayer(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                    std::chrono::seconds limit) {
    const std::string outputPath =
        (std::filesystem::path(workingDirectory) / ("player-output-" + std::to_string(getpid()) + ".txt")).string();
    PlayerRun run;
    {
        PlayerProcess process(arguments, workingDirectory, outputPath);
        run.status = process.waitForExit(limit);
    }
    std::ifstream in(outputPath);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::filesystem::remove(outputPath);
    return run;
}
