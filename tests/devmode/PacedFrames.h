#pragma once
#include "DevSession.h"

#include <chrono>
#include <functional>
#include <thread>

// Draws the session's frames at a display's pace, 60 a second, until `done` holds; false
// when a frame fails or `done` still does not hold after `seconds`. The song runs in real
// time either way: drawn as fast as the machine can, the frames would only take the cores
// of the tests running beside this one.
inline bool stepFramesUntil(DevSession& session, const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration framePeriod = std::chrono::microseconds(1000000 / 60);
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        const Clock::time_point frameStart = Clock::now();
        if (!session.frame()) return false;
        if (done()) return true;
        std::this_thread::sleep_until(frameStart + framePeriod);
    }
    return false;
}
