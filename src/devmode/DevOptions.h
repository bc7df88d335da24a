#pragma once
#include "LoadProblems.h"

#include <string>

// What `quorvane dev` is asked to do.
struct DevOptions {
    // The demo folder; empty for the working directory.
    std::string demoDir;
    // Song time to start at, fractions kept; negative for the script's "time_start".
    double start = -1;
    // The overlay shows from the first frame; F1 hides and shows it.
    bool overlay = true;
    // What finds the problems of a changed script before it is loaded.
    ScriptChecker checkScript = loaderProblems;
};
