/*
 * Draws the frames of the range one by one, on a stepped clock that gives each frame's exact time
 * rather than wall time. Drawing and presentation are timed separately, and each frame is reported
 * to the optional watchers. The interrupt is checked only before a frame starts, so a frame once
 * begun is drawn and presented in full.
 */
#include "FrameLoop.h"

#include "AsyncReadback.h"
#include "CDemo.h"
#include "EffectProfiler.h"
#include "FrameClock.h"
#include "InterruptWatch.h"
#include "ProgressDisplay.h"
#include "SecondsSince.h"

#include <chrono>

FrameLoopResult runFrameLoop(CDemo& demo, const CaptureRange& range, AsyncReadback& presenter,
                             const FrameLoopWatchers& watchers) {
    FrameLoopResult result;
    // The song is placed at the first frame as the player's start would place it; the
    // bands of every frame are then read at that frame's own time.
    demo.startSongAt(range.from);
    SteppedClock clock(range.from, range.rate);
    while (clock.framesGiven() < range.frames) {
        if (watchers.interrupt && watchers.interrupt->requested()) {
            result.interrupted = true;
            break;
        }
        const int64_t frame = clock.framesGiven();
        const double time = clock.nextFrameTime();
        if (watchers.profiler) watchers.profiler->beginFrame(frame, time);

        const auto drawing = std::chrono::steady_clock::now();
        demo.renderFrame(static_cast<float>(time), watchers.profiler);
        result.drawSeconds += secondsSince(drawing);
        const auto presenting = std::chrono::steady_clock::now();
        presenter.present(demo.render);
        result.presentSeconds += secondsSince(presenting);
        // This counts frames handed to the presenter, not frames the writer has written.
        result.framesDrawn = frame + 1;

        if (watchers.progress) watchers.progress->frameDone(result.framesDrawn);
        // A readback failure or a stop from the writer ends the loop after this frame is counted.
        if (presenter.failed() || (watchers.keepGoing && !watchers.keepGoing())) break;
    }
    const auto presenting = std::chrono::steady_clock::now();
    // Runs after any kind of ending, so the frames still held by the readback are handed on. Its
    // time counts as present time.
    presenter.drain();
    result.presentSeconds += secondsSince(presenting);
    return result;
}
