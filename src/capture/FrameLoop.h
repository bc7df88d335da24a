#pragma once
#include "CaptureRange.h"

#include <cstdint>
#include <functional>

class AsyncReadback;
class CDemo;
class EffectProfiler;
class InterruptWatch;
class ProgressDisplay;

// Who else follows the frames; each is optional.
struct FrameLoopWatchers {
    ProgressDisplay* progress = nullptr;
    const InterruptWatch* interrupt = nullptr;
    EffectProfiler* profiler = nullptr;
    // Asked after each frame: false stops the loop (the output failed).
    std::function<bool()> keepGoing;
};

// How the loop ended and where its time went.
struct FrameLoopResult {
    int64_t framesDrawn = 0;
    bool interrupted = false;
    double drawSeconds = 0;
    double presentSeconds = 0;
};

// Draws the frames of `range` on a stepped clock, frame n at exactly range.frameTime(n)
// however long drawing takes, and presents each to `presenter`, which hands the pixels
// on. Ends after the last frame, an interruption, or a watcher's stop; the frames still
// in the presenter are drained before it returns.
FrameLoopResult runFrameLoop(CDemo& demo, const CaptureRange& range, AsyncReadback& presenter,
                             const FrameLoopWatchers& watchers);
