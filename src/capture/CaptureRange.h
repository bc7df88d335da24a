#pragma once
#include "FrameClock.h"

#include <cstdint>

// The frames and the sound of one capture. Frame n is drawn at song time from + n / rate;
// its sound is the song's samples from sampleAt(n) up to sampleAt(n + 1), so picture and
// sound start together and are the same length, to the sample.
struct CaptureRange {
    double from = 0;
    FrameRate rate;
    int64_t frames = 0;
    int sampleRate = 44100;

    double frameTime(int64_t frame) const { return rate.frameTime(from, frame); }
    // The song sample (per channel) at which frame `frame` begins, rounded to the nearest,
    // worked out in whole numbers so that no rounding builds up.
    int64_t sampleAt(int64_t frame) const;
    // Seconds of video in `frameCount` frames.
    double duration(int64_t frameCount) const { return frameTime(frameCount) - from; }
};

// Every frame whose time falls in [from, end): none when end is not after from.
CaptureRange makeCaptureRange(double from, double end, FrameRate rate, int sampleRate);
