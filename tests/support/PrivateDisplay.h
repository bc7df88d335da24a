#pragma once
#include <sys/types.h>

#include <string>

// An X display number that no server on this machine uses, from `first` on.
int unusedDisplayNumber(int first);

// An X server (Xvfb, 1024 x 768) of the test's own, for runs that send keys or clicks:
// xdotool presses keys through XTest, and a press whose release finds the window already
// closed stays down on that server, where it would reach the windows of every test
// running beside this one.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":151", for DISPLAY.
    const std::string& getName() const { return name; }

private:
    std::string name;
    pid_t pid = -1;
};
