#pragma once
#include <string>

// What the plain player is told on the command line.
struct PlayOptions {
    // The demo folder; empty for the working directory.
    std::string demoDir;
    // Song time to start at, fractions kept; negative for the script's "time_start".
    double start = -1;
};

// Plays the demo in a window to its end, Escape or the window's closing. Exit status 0
// when it played, 1 when it could not be loaded or shown, 130 when Ctrl-C, SIGTERM or SIGHUP
// ended it, while loading or playing.
int runPlay(const PlayOptions& options);
