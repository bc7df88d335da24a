#pragma once
#include "FileStamp.h"
#include "LoadProblems.h"
#include "ResourceValues.h"

#include <set>
#include <string>
#include <vector>

class CDemo;

// What one attempt to load a changed script came to.
struct LoadOutcome {
    // The new version plays.
    bool loaded = false;
    // The demo was unloaded and loaded again, the new version or else the last good one:
    // it starts afresh and needs its song time back.
    bool reloaded = false;
    // Errors that kept the new version from loading, or else the problems of the version
    // that loaded.
    std::vector<ReloadProblem> problems;
    // How long unloading and loading took.
    double seconds = 0;
};

// Loads a demo's script into the demo again and again, and always leaves a demo that
// plays: a version that would not load is not loaded, and one that fails half-way is
// replaced by the last good version again. The last good version is kept as text, in a
// private copy once the file on disk has moved on, so a seek can still start it afresh.
class DemoLoads {
public:
    DemoLoads(CDemo& demo, std::string scriptPath, ScriptChecker checker, ScriptRules rules);
    // Removes the private copy.
    ~DemoLoads();
    DemoLoads(const DemoLoads&) = delete;
    DemoLoads& operator=(const DemoLoads&) = delete;

    // The first load, as the player loads; false when the script does not load. Later
    // loads write nothing to the log, which keeps the first load's lines.
    bool loadFirst();
    // Loads the script as it is on disk now, when the checker finds no error in it.
    LoadOutcome loadChanged();
    // Unloads and loads the version that plays again, so that it draws what a fresh start
    // draws (a seek); false only when even that version no longer loads.
    bool reset();
    // The script on disk is now the version that plays: the development mode wrote into it
    // a value the playing demo already has, or will load on the next reset.
    void adoptScriptOnDisk();
    // The problems of the version that plays: what its load played around (a shader kept
    // at its last good version), then what the rules find in the script on disk.
    std::vector<ReloadProblem> playingProblems() const;

    // The files the playing version named (its script, pictures, height maps, song), and
    // the script: what to watch.
    const std::set<std::string>& namedFiles() const { return named; }
    // Their stamps taken before the last load read them.
    const std::map<std::string, FileStamp>& namedStamps() const { return stamps; }
    // The text of the version that plays.
    const std::string& playingText() const { return lastGoodText; }
    // The parameter texts of the playing version's resources.
    const ResourceValues& resourceValues() const { return values; }

private:
    // Unloads and loads the script at `path`; the files it names are noted.
    bool loadFrom(const std::string& path);
    // The path of a script holding the last good version: the script itself while it
    // is unchanged on disk, else the private copy.
    std::string lastGoodPath();
    void removeCopy();

    CDemo& demo;
    std::string scriptPath;
    ScriptChecker checker;
    ScriptRules rules;
    std::string lastGoodText;
    std::string copyPath;
    std::set<std::string> named;
    std::map<std::string, FileStamp> stamps;
    ResourceValues values;
};
