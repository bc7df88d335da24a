#pragma once
#include "Diagnostics.h"
#include "LoadedDemo.h"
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

// Checks the script at `scriptPath` of a demo the caller has just loaded from it, in the
// demo folder (the working directory), with the rules that need no decoding: the song's
// length is the loaded one, pictures are only opened, shaders are not compiled again, and a
// modulated threshold (which needs the song's bands) is not judged. Positions name the
// script as `scriptPath`.
DiagnosticReport checkLoadedScript(const std::string& scriptPath, const LoadedDemo& loaded);
