#pragma once
#include "DemoOptions.h"

// How the tests run a demo: no sound device (the song moves only when a test says), and
// no pause after loading.
inline DemoOptions testDemoOptions() {
    DemoOptions options;
    options.manualClock = true;
    options.loadPause = 0;
    return options;
}
