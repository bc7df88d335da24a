#pragma once

// Exit status of a run that Ctrl-C (or SIGTERM, or SIGHUP) stopped and that ended cleanly.
constexpr int interruptedStatus = 130;

// While it lives, Ctrl-C (SIGINT), SIGTERM and SIGHUP (the terminal closed) ask a command
// to stop instead of ending the program, so that it can finish what it writes and remove
// what it made: the first asks a frame loop to stop after the frame it is drawing, a
// later one asks the work that follows to give up. The third ends the program at once,
// as usual. A lost reader of standard output (SIGPIPE) makes writes fail instead of
// ending the program half-way.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool requested() const { return signals() > 0; }
    // The stop signals received so far.
    int signals() const;
};
