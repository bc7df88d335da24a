#pragma once

// Exit status of a run that Ctrl-C (or SIGTERM) stopped and that ended cleanly.
constexpr int interruptedStatus = 130;

// While it lives, Ctrl-C (SIGINT) and SIGTERM ask a frame loop to stop after the frame it
// is drawing instead of ending the program, so that it can finish what it writes and
// remove what it made. A second signal ends the program at once, as usual.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool requested() const;
};
