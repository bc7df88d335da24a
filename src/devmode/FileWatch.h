#pragma once
#include "FileStamp.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// When changed files are ready to load. An editor writes a file in steps (truncate and
// write, or a new file renamed over the old), and a person saves a picture and then the
// script: loading at the first sign of change would read half a save. So the files must
// stand still for `settle` seconds first, but a file that never stands still (written by
// a tool in a loop) is loaded anyway once `longestWait` has passed since the change
// was first seen.
class ChangeSettling {
public:
    static constexpr double settle = 0.1;
    static constexpr double longestWait = 0.35;

    // One look at `now` (seconds of a steady clock): whether the files differ from the
    // version tried last, and whether they changed since the previous look. True when the
    // changed version should be loaded now.
    bool look(bool differsFromTried, bool changedSinceLastLook, double now);

private:
    bool pending = false;
    double firstSeen = 0;
    double lastMoved = 0;
};

using FileStamps = std::map<std::string, FileStamp>;

// The stamps of these files now.
FileStamps stampFiles(const std::set<std::string>& paths);

// Watches the files of the loaded demo by their stamps, looked at a few times a second.
class FileWatch {
public:
    // Watches `paths` from now on. The version tried last is the one stamped in `tried`,
    // taken before it was loaded, so that a file saved while the demo loaded still counts
    // as changed; a path `tried` does not hold is stamped now.
    void watch(const std::set<std::string>& paths, const FileStamps& tried);
    // The file at `path` as it is now counts as tried: a write of the mode's own is no change
    // to load.
    void accept(const std::string& path);
    // The stamps of the watched files now.
    FileStamps stampsNow() const;
    // One look at the files; true when a changed version has settled and should be loaded.
    bool look(double now);
    // The watched files that differ from the version tried last.
    std::vector<std::string> changedFiles() const;
    // The newest modification time among the changed files, in nanoseconds of the real-time
    // clock: when the change being loaded was saved. 0 when nothing changed.
    int64_t newestChange() const;
    const std::set<std::string>& watched() const { return paths; }

private:
    std::set<std::string> paths;
    FileStamps tried;
    FileStamps lastLook;
    ChangeSettling settling;
};
