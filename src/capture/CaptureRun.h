#pragma once
#include "CaptureOptions.h"
#include "InterruptWatch.h"

// Where the time of a capture went, from its first frame to its finished file.
struct CaptureTimings {
    int64_t frames = 0;
    double totalSeconds = 0;
    // The drawing thread: drawing the frames, and reading them back and handing them to
    // the writer, of which waiting for the writer to take one.
    double drawSeconds = 0;
    double presentSeconds = 0;
    double writerWaitSeconds = 0;
    // The writer's thread: busy in all, of which turning RGBA into yuv420p and encoding
    // (both 0 for pictures).
    double writerBusySeconds = 0;
    double conversionSeconds = 0;
    double encodingSeconds = 0;
};

// Records the demo as `options` ask, reporting on standard output: enters the demo folder
// (the working directory stays there), loads the demo with no sound device and no window
// shown, draws every frame offscreen on the stepped clock and writes
// the video or the pictures with the sound. Exit status 0 when done, 1 on any failure
// (nothing is then left under a target's name), interruptedStatus when interrupted.
// `timings`, when given, receives where the time went.
int runCapture(const CaptureOptions& options, CaptureTimings* timings = nullptr);
