/*
 * Decides which script the check opens and which it names, by comparing the played data/script.xml
 * with an edited script.xml beside it. It also builds the remark, note or hint each outcome needs.
 */
#include "ScriptOrigin.h"

#include "RegularFile.h"
#include "ScriptFile.h"

#include <filesystem>
#include <vector>

namespace {

std::string inDemo(const std::string& demoDir, const char* path) {
    // An empty folder leaves paths relative to the working directory.
    return demoDir.empty() ? path : (std::filesystem::path(demoDir) / path).string();
}

}  // namespace

ScriptOrigin findScriptOrigin(const std::string& demoDir) {
    ScriptOrigin origin;
    origin.playedPath = inDemo(demoDir, "data/script.xml");
    origin.shownPath = origin.playedPath;
    const std::string edited = inDemo(demoDir, "script.xml");
    const std::string makeCommand = "build/make_demo_assets " + (demoDir.empty() ? std::string(".") : demoDir);

    // Only regular files, no larger than a script may be: a pipe named script.xml must not
    // block the check.
    std::vector<unsigned char> editedBytes;
    // Without a readable edited script, messages name the played file and no hint is given.
    if (readWholeFile(edited, maxScriptBytes, editedBytes) != FileRead::Read) return origin;
    std::vector<unsigned char> playedBytes;
    const FileRead played = readWholeFile(origin.playedPath, maxScriptBytes, playedBytes);
    if (played == FileRead::Missing) {
        origin.makeHint = edited + " is copied there with the demo's data: run " + makeCommand;
    } else if (played == FileRead::Read && playedBytes == editedBytes) {
        origin.shownPath = edited;
        origin.copyRemark =
            origin.playedPath + " is a copy of " + edited + " (" + makeCommand + " makes it): messages name " + edited;
    } else if (played == FileRead::Read) {
        origin.staleNote = "the player reads this file, which differs from " + edited;
        origin.makeHint = "if it is the copy the demo's asset tool makes, run " + makeCommand + " to copy it again";
    }
    return origin;
}
