#pragma once
#include "LoadProblems.h"

#include <string>

// What `quorvane dev` is asked to do.
struct DevOptions {
    // The demo folder; empty for the working directory.
    std::string demoDir;
    // Song time to start at, fractions kept; negative for the script's "time_start".
    double start = -1;
    // A FIFO or a growing file of control commands, one a line; empty for none. Standard
    // input, when it is no terminal, is read as well.
    std::string controlPath;
    // The demo's picture size in the editor; 0 x 0 for the script's.
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The panels show from the first frame; F1 hides and shows them.
    bool panels = true;
    // What finds the problems of a changed script before it is loaded.
    ScriptChecker checkScript = loaderProblems;
    // What lists the errors and warnings of each version that loads; none when empty.
    ScriptRules scriptRules;
};
