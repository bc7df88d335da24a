#pragma once

// While it lives, Ctrl-C (SIGINT) and SIGTERM ask the capture to stop after the frame it
// is drawing instead of ending the program, so the frames done still make a playable
// file. A second signal ends the program at once, as usual.
class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool requested() const;
};
