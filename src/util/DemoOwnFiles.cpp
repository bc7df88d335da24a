/*
 * Resolves a demo's folder, its data/script.xml and the paths it named once, at construction, then
 * tells whether an output path names one of them. fileClash checks the folder, the data folder and
 * each file; folderClash also refuses a folder that directly holds one of the files. Each check
 * returns a message naming the clash, or an empty string.
 */
#include "DemoOwnFiles.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const refusal = ": a command never writes over a demo's own files";

// The path with links and "..", as far as it exists, resolved: two names of one file
// give the same text.
std::string resolved(const fs::path& path) {
    std::error_code ignored;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    return canonical.empty() ? path.lexically_normal().string() : canonical.string();
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ignored;
    // equivalent also matches hard links and other names the text compare misses; when either path
    // is missing it fails, which counts as no match.
    return resolved(a) == resolved(b) || fs::equivalent(a, b, ignored);
}

}  // namespace

DemoOwnFiles::DemoOwnFiles(const std::string& demoFolder, const std::set<std::string>& named)
    : folder(resolved(demoFolder.empty() ? fs::path(".") : fs::path(demoFolder))) {
    files.insert((fs::path(folder) / "data" / "script.xml").string());
    for (const std::string& path : named) files.insert(resolved(path));
}

std::string DemoOwnFiles::fileClash(const std::string& output) const {
    if (sameFile(output, folder)) return output + " is the demo's folder" + refusal;
    if (sameFile(output, (fs::path(folder) / "data").string())) return output + " is the demo's data folder" + refusal;
    for (const std::string& file : files) {
        if (sameFile(output, file)) {
            // The message names the file relative to the demo folder, so /demo/data/song.ogg shows
            // as data/song.ogg.
            return output + " is the demo's own " + fs::path(file).lexically_relative(folder).string() + refusal;
        }
    }
    return "";
}

std::string DemoOwnFiles::folderClash(const std::string& output) const {
    const std::string clash = fileClash(output);
    if (!clash.empty()) return clash;
    for (const std::string& file : files) {
        if (sameFile(fs::path(file).parent_path().string(), output)) {
            return output + " holds the demo's own " + fs::path(file).lexically_relative(folder).string() + refusal;
        }
    }
    return "";
}
