/*
 * Decides when watched files should be loaded again. FileWatch compares the current stamps with
 * the version tried last and with the previous look, and hands both facts to ChangeSettling, which
 * waits for the files to stand still or for the longest wait to pass. watch must come first to set
 * the paths and the tried stamps; accept marks the mode's own writes as tried.
 */
#include "FileWatch.h"

#include <algorithm>

bool ChangeSettling::look(bool differsFromTried, bool changedSinceLastLook, double now) {
    // Files back at the tried version cancel any wait under way.
    if (!differsFromTried) {
        pending = false;
        return false;
    }
    if (!pending) {
        pending = true;
        firstSeen = now;
        lastMoved = now;
    } else if (changedSinceLastLook) {
        lastMoved = now;
    }
    // A change first seen at 0.0 and moved again at 0.05 is not ready at 0.1, but is at 0.15. A
    // file that is rewritten at every look is loaded at 0.35.
    if (now - lastMoved >= settle || now - firstSeen >= longestWait) {
        pending = false;
        return true;
    }
    return false;
}

FileStamps stampFiles(const std::set<std::string>& paths) {
    FileStamps stamps;
    for (const std::string& path : paths) stamps[path] = fileStamp(path);
    return stamps;
}

void FileWatch::watch(const std::set<std::string>& watchedPaths, const FileStamps& triedStamps) {
    paths = watchedPaths;
    tried.clear();
    for (const std::string& path : paths) {
        const auto known = triedStamps.find(path);
        tried[path] = known != triedStamps.end() ? known->second : fileStamp(path);
    }
    // The first look then counts only a difference from the tried version, not a move.
    lastLook = tried;
    settling = ChangeSettling();
}

void FileWatch::accept(const std::string& path) {
    if (!paths.count(path)) return;
    tried[path] = fileStamp(path);
    // lastLook is updated too, so the next look does not take the mode's own write for a move.
    lastLook[path] = tried[path];
}

FileStamps FileWatch::stampsNow() const {
    return stampFiles(paths);
}

bool FileWatch::look(double now) {
    const FileStamps current = stampsNow();
    const bool changedSinceLastLook = current != lastLook;
    lastLook = current;
    return settling.look(current != tried, changedSinceLastLook, now);
}

std::vector<std::string> FileWatch::changedFiles() const {
    std::vector<std::string> changed;
    for (const auto& entry : lastLook) {
        const auto before = tried.find(entry.first);
        if (before == tried.end() || before->second != entry.second) changed.push_back(entry.first);
    }
    return changed;
}

int64_t FileWatch::newestChange() const {
    int64_t newest = 0;
    // at cannot miss here, because changedFiles takes its paths from lastLook.
    for (const std::string& path : changedFiles()) newest = std::max(newest, lastLook.at(path).modifiedNs);
    return newest;
}
