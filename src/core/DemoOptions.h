#pragma once
#include <functional>

class InterruptWatch;

// How a driver runs the demo. The defaults are the plain player's.
struct DemoOptions {
    // No sound device: the song's position moves only when the driver says so, and
    // nothing is heard (a video capture, the tests).
    bool manualClock = false;
    // Seconds the last loader picture stays on screen after loading.
    float loadPause = 3.0f;
    // The loader picture and bar are drawn and shown while loading. A driver that loads
    // again while a demo is on screen (the development mode) keeps the picture instead.
    bool showLoader = true;
    // The window is made but never shown: the frames go somewhere else.
    bool hiddenWindow = false;
    // With no display to open a window on, draw in a headless GL context instead (with
    // `offscreen`: a headless context has no pixels of its own).
    bool headlessWhenNoDisplay = false;
    // Draw every frame into an offscreen framebuffer instead of the window, of this size;
    // 0 x 0 takes the size the script gives the window.
    bool offscreen = false;
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    // What resources print for the person running the demo (the dot matrix's bytes) goes to
    // the log instead of standard output: the driver's own messages hold the terminal.
    bool printedOutputToLog = false;
    // Song time of the first frame, fractions kept; negative for the script's
    // "time_start", which starts at its whole seconds.
    double startAt = -1;
    // Asked with the size the frames will have once the configuration is read, before the
    // song is looked at, the window opens or any resource loads; false ends the load there (a
    // capture refuses a size it cannot encode). Unset: every size is taken.
    std::function<bool(int width, int height)> acceptFrameSize;
    // Ctrl-C and the other stop signals it watches end a load between its steps and inside
    // the long ones (the song's analysis, the pause after loading). Null: nothing stops a load.
    const InterruptWatch* interrupt = nullptr;
};
