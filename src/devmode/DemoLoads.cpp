/*
 * Keeps a demo loaded by unloading and loading it through CDemo. After each load it notes what to
 * watch: the files a NamedFileRecorder saw named, their stamps before reading, and the loaded
 * script's resource values. The text of the version that last loaded is kept in lastGoodText. When
 * the script on disk has moved on from that text, lastGoodPath writes it to a temporary copy, so
 * that a failed load or a reset can load it again. A changed script goes through the checker
 * before anything is unloaded, and the copy is removed once the script on disk loads or is
 * adopted.
 */
#include "DemoLoads.h"

#include "CDemo.h"
#include "DevReport.h"
#include "NamedFileRecorder.h"
#include "RegularFile.h"
#include "ScriptFile.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The script's bytes as text; empty when it cannot be read.
std::string scriptText(const std::string& path) {
    std::vector<unsigned char> bytes;
    // Reads at most maxScriptBytes; any outcome but a full read gives an empty string.
    if (readWholeFile(path, maxScriptBytes, bytes) != FileRead::Read) return "";
    return std::string(bytes.begin(), bytes.end());
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

DemoLoads::DemoLoads(CDemo& demo, std::string scriptPath, ScriptChecker checker, ScriptRules rules)
    : demo(demo), scriptPath(std::move(scriptPath)), checker(std::move(checker)), rules(std::move(rules)) {}

DemoLoads::~DemoLoads() {
    removeCopy();
}

bool DemoLoads::loadFirst() {
    // The stamp and the text are taken before the load, so a save made while loading still differs
    // from what was noted.
    const FileStamp scriptStamp = fileStamp(scriptPath);
    const std::string text = scriptText(scriptPath);
    NamedFileRecorder recorder;
    const bool loaded = demo.loadScript(scriptPath) >= 0;
    devAfterDemoLoad();
    if (!loaded) return false;
    named = recorder.files();
    // The script is added by hand, so it is watched whatever the recorder saw.
    named.insert(scriptPath);
    stamps = recorder.stampsBeforeReading();
    stamps[scriptPath] = scriptStamp;
    lastGoodText = text;
    values = readResourceValues(scriptPath);
    demo.setLogging(false);
    return true;
}

LoadOutcome DemoLoads::loadChanged() {
    const auto started = std::chrono::steady_clock::now();
    LoadOutcome outcome;
    outcome.problems = checker(scriptPath);
    // Any error from the checker returns before the unload, so the playing demo stays as it is and
    // `reloaded` stays false.
    for (const ReloadProblem& problem : outcome.problems) {
        if (problem.error) return outcome;
    }
    const std::string text = scriptText(scriptPath);
    outcome.reloaded = true;
    if (loadFrom(scriptPath)) {
        lastGoodText = text;
        removeCopy();
        outcome.loaded = true;
        outcome.problems = playingProblems();
    } else {
        outcome.problems.push_back({true, scriptPath + ": error: the demo did not load (the messages above say why)"});
        loadFrom(lastGoodPath());
    }
    outcome.seconds = secondsSince(started);
    return outcome;
}

bool DemoLoads::reset() {
    return loadFrom(lastGoodPath());
}

void DemoLoads::adoptScriptOnDisk() {
    lastGoodText = scriptText(scriptPath);
    removeCopy();
    values = readResourceValues(scriptPath);
}

std::vector<ReloadProblem> DemoLoads::playingProblems() const {
    std::vector<ReloadProblem> problems;
    for (const std::string& line : demo.context.loadProblems) problems.push_back({false, line});
    // Without rules, only what the load itself reported is returned.
    if (!rules) return problems;
    HeldDemo held;
    held.songSeconds = demo.music.getLengthSeconds();
    for (ReloadProblem& found : rules(scriptPath, held)) problems.push_back(std::move(found));
    return problems;
}

bool DemoLoads::loadFrom(const std::string& path) {
    NamedFileRecorder recorder;
    demo.unload();
    // Here only a result of exactly 0 counts as loaded.
    const bool loaded = demo.loadScript(path) == 0;
    devAfterDemoLoad();
    // The sets are replaced, not merged, so a file the new version no longer names stops being
    // watched.
    named = recorder.files();
    stamps = recorder.stampsBeforeReading();
    // The copy stands in for the script, which is the file a person edits.
    named.erase(copyPath);
    named.insert(scriptPath);
    stamps.erase(copyPath);
    // The values are read from the path that was loaded, which may be the private copy.
    values = readResourceValues(path);
    return loaded;
}

std::string DemoLoads::lastGoodPath() {
    // While the file on disk still holds the last good text, it is loaded directly and no copy is
    // made.
    if (scriptText(scriptPath) == lastGoodText) return scriptPath;
    if (copyPath.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-dev-XXXXXX.xml").string();
        // mkstemps fills in the six X's and keeps the four-character ".xml" suffix. It creates the
        // file, which is closed here and written through ofstream. If it fails, the script itself
        // is loaded.
        const int descriptor = mkstemps(pattern.data(), 4);
        if (descriptor < 0) return scriptPath;
        ::close(descriptor);
        std::ofstream(pattern, std::ios::binary | std::ios::trunc) << lastGoodText;
        copyPath = pattern;
    }
    // Once made, the copy is reused. loadChanged and adoptScriptOnDisk call removeCopy whenever
    // they change lastGoodText, so a reused copy holds the current text.
    return copyPath;
}

void DemoLoads::removeCopy() {
    if (copyPath.empty()) return;
    // A failure to delete the file is ignored; the path is forgotten all the same.
    std::remove(copyPath.c_str());
    copyPath.clear();
}
