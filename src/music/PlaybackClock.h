#pragma once

#include <cstdint>

// Nanoseconds of a monotonic clock; only differences mean anything.
int64_t monotonicNs();

// Frames played at `rate` in `elapsedNs` nanoseconds.
int64_t framesIn(int64_t elapsedNs, int rate);

// What the audio thread notes each time the device asks for a buffer: the song frame
// the buffer begins with and when it was asked for.
struct CallbackMark {
    int64_t firstFrame = 0;
    int64_t timeNs = 0;
    bool valid = false;
};

// The song frame being heard at `nowNs`. A device asking for a buffer is still playing
// the one handed before it, so the ear is one buffer behind the buffer's first frame;
// from there the position advances at the rate, but never by more than one buffer, so
// a device that stalls (or has not started consuming yet) holds the clock back
// instead of letting it run ahead of the music.
int64_t heardFrameAt(const CallbackMark& mark, int64_t nowNs, int rate, int bufferFrames);
