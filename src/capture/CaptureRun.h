#pragma once
#include "CaptureOptions.h"

// Exit status of a capture that Ctrl-C (or SIGTERM) stopped after writing what was done.
constexpr int interruptedStatus = 130;

// Records the demo as `options` ask, reporting on standard output: loads it with no sound
// device and no window shown, draws every frame offscreen on the stepped clock and writes
// the video or the pictures with the sound. Exit status 0 when done, 1 on any failure
// (nothing is then left under a target's name), interruptedStatus when interrupted.
int runCapture(const CaptureOptions& options);
