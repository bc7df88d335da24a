#include "PlaybackClock.h"

#include <algorithm>
#include <chrono>

int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t framesIn(int64_t elapsedNs, int rate)
{
    // Split to keep hours of nanoseconds times the rate inside 64 bits.
    const int64_t second = 1000000000;
    return elapsedNs / second * rate + elapsedNs % second * rate / second;
}

int64_t heardFrameAt(const CallbackMark& mark, int64_t nowNs, int rate, int bufferFrames)
{
    int64_t elapsed = std::max<int64_t>(nowNs - mark.timeNs, 0);
    int64_t advance = std::min<int64_t>(framesIn(elapsed, rate), bufferFrames);
    return mark.firstFrame - bufferFrames + advance;
}
