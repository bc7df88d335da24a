#pragma once
#include "Diagnostics.h"
#include "TimelinePicture.h"

#include <string>

// What checking a demo's script found, and its timeline for the picture.
struct ScriptCheck {
    DiagnosticReport report;
    // False when the script's timeline could not be read at all.
    bool timelineRead = false;
    TimelinePicture timeline{};
    // The song file to analyse for the picture, as it is opened; empty without a song.
    std::string songFile{};
    // A line to say before the diagnostics about which file they name; empty for none.
    std::string scriptRemark{};
    // The config's beats per minute; 0 without.
    double tempo = 0;
};

// Checks data/script.xml of the demo in `demoDir` (empty for the working directory)
// without playing it: no window, no display, no sound device. Positions name the script
// as `demoDir`/data/script.xml, so an editor started where the check was can open it, or
// as `demoDir`/script.xml when data/script.xml is its copy (ScriptOrigin.h).
ScriptCheck checkDemo(const std::string& demoDir);
