#pragma once

#include <cstdint>

// Nanoseconds of a monotonic clock; only differences mean anything.
int64_t monotonicNs();

// Frames played at `rate` in `elapsedNs` nanoseconds.
int64_t framesIn(int64_t elapsedNs, int rate);

// What the audio thread notes each time the device asks for a buffer: how many frames
// it had handed before, and when.
struct CallbackMark {
    int64_t firstFrame = 0;
    int64_t timeNs = 0;
    bool valid = false;
};

// The device frame being heard at `nowNs`. A device asking for a buffer is still
// playing the one handed before it, so the ear is one buffer behind the first frame of
// the buffer being asked for; from there the position advances at the rate, but by no
// more than one buffer, so a device that stalls (or has not started consuming yet)
// holds the estimate back instead of letting it run ahead of the music.
int64_t heardFrameAt(const CallbackMark& mark, int64_t nowNs, int rate, int bufferFrames);

// A position that moves smoothly, steered towards a raw estimate that jumps by the
// audio thread's wake-up jitter: it runs at the rate, a little faster or slower (at most
// 5%) to close the gap within a fifth of a second. It jumps forward only when more than
// a buffer behind, and holds when more than a buffer ahead (a stalled device), so it
// never goes back.
struct SteeredClock {
    int64_t anchorNs = 0;
    double anchorFrame = 0.0;
    double speed = 1.0;
    bool running = false;
};

// Restarts `clock` at `frame`; it follows the raw estimate exactly until that moves.
void resetClock(SteeredClock& clock, int64_t frame);
// The smooth position at `nowNs` given the raw estimate `rawFrame`.
int64_t steerClock(SteeredClock& clock, int64_t rawFrame, int64_t nowNs, int rate, int bufferFrames);
