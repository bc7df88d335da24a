/*
 * Turns the audio thread's callback marks into a position. heardFrameAt gives a raw estimate that
 * jumps with wake-up jitter, and steerClock smooths it with an anchor frame, an anchor time and a
 * speed, re-anchored on every call. After a seek, resetClock must come first, because the clock
 * starts running only once the raw estimate passes the anchor.
 */
#include "PlaybackClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// How fast the steered clock closes a gap, and how far its speed may stray from 1.
static const double steerSeconds = 0.2;
static const double maxSpeedChange = 0.05;

int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t framesIn(int64_t elapsedNs, int rate) {
    // Split to keep hours of nanoseconds times the rate inside 64 bits.
    const int64_t second = 1000000000;
    // Example: 1.5 s at 48000 gives 1 * 48000 + 500000000 * 48000 / 1000000000 = 72000 frames.
    return elapsedNs / second * rate + elapsedNs % second * rate / second;
}

int64_t heardFrameAt(const CallbackMark& mark, int64_t nowNs, int rate, int bufferFrames) {
    // A mark stamped after nowNs counts as no time elapsed.
    int64_t elapsed = std::max<int64_t>(nowNs - mark.timeNs, 0);
    int64_t advance = std::min<int64_t>(framesIn(elapsed, rate), bufferFrames);
    return mark.firstFrame - bufferFrames + advance;
}

void resetClock(SteeredClock& clock, int64_t frame) {
    clock = SteeredClock();
    clock.anchorFrame = double(frame);
}

int64_t steerClock(SteeredClock& clock, int64_t rawFrame, int64_t nowNs, int rate, int bufferFrames) {
    double raw = double(rawFrame);
    if (!clock.running) {
        // Until the raw estimate moves past the reset frame, it is returned unchanged and the
        // clock stays stopped.
        if (raw > clock.anchorFrame) {
            clock.running = true;
            clock.anchorNs = nowNs;
            clock.anchorFrame = raw;
            clock.speed = 1.0;
        }
        return rawFrame;
    }
    double elapsed = double(std::max<int64_t>(nowNs - clock.anchorNs, 0));
    double position = clock.anchorFrame + clock.speed * elapsed * rate / 1e9;
    double gap = raw - position;
    if (gap > bufferFrames) {
        position = raw;
        clock.speed = 1.0;
    } else if (gap < -bufferFrames) {
        // When it is far ahead of the raw estimate, the clock holds still instead of going back.
        clock.speed = 0.0;
    } else {
        // Example at 48000: a gap of 480 frames over 9600 gives speed 1.05, the largest allowed,
        // while a gap of 96 frames gives 1.01.
        clock.speed = 1.0 + std::clamp(gap / (steerSeconds * rate), -maxSpeedChange, maxSpeedChange);
    }
    clock.anchorNs = nowNs;
    clock.anchorFrame = position;
    return int64_t(std::floor(position));
}
