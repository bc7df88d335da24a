#pragma once
#include "DemoOptions.h"

#include <string>

// How the tests run a demo: no sound device (the song moves only when a test says), and
// no pause after loading.
inline DemoOptions testDemoOptions() {
    DemoOptions options;
    options.manualClock = true;
    options.loadPause = 0;
    return options;
}

// The config line of a demo whose song is song.wav beside its script.
inline const std::string songBesideScript = R"(<param name="song" value="song.wav"/>)";
