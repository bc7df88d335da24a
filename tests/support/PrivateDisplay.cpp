#include "PrivateDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

int unusedDisplayNumber(int first) {
    int number = first;
    while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
           access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) {
        ++number;
    }
    return number;
}

namespace {

bool alive(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
    // Tests starting side by side may pick the same free number: the server that loses
    // the race ends at once, and the next number is tried. Starting from a number of this
    // process's own makes such races rare.
    int first = 150 + static_cast<int>(getpid() % 200);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int number = unusedDisplayNumber(first);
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
        for (int wait = 0; wait < 100 && alive(pid) && access(socket.c_str(), F_OK) != 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (alive(pid)) return;
        pid = -1;
        first = number + 1;
    }
}

PrivateDisplay::~PrivateDisplay() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}
