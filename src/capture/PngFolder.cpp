/*
 * Claims a folder for a PNG capture. It checks the name, makes the folder when it is missing,
 * takes an exclusive non-blocking flock on an open descriptor of the folder, and refuses a folder
 * that holds an earlier capture unless overwriting. claim must succeed before clearEarlierCapture,
 * which deletes only the files isCaptureFile recognises and leaves any other file in place. The
 * lock descriptor lives until the destructor, which closes it and then tries to remove the folder
 * only when this object made it and keep was not called.
 */
#include "PngFolder.h"

#include "OutputFile.h"
#include "PngSequenceWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file an earlier capture into the same folder wrote: sound.wav or frame_NNNNNN.png,
// with six digits or more.
bool isCaptureFile(const std::string& name) {
    const std::string prefix = "frame_";
    const std::string suffix = ".png";
    if (name == pngSequenceSoundName) return true;
    // The shortest match is "frame_" plus six digits plus ".png", 16 characters, so "frame_12.png"
    // is rejected here while "frame_0000042.png" goes on to the digit check.
    if (name.size() < prefix.size() + 6 + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<fs::path> earlierCapture(const std::string& folder) {
    std::vector<fs::path> earlier;
    std::error_code error;
    // A missing or unreadable folder leaves error set and the loop empty, so it counts as holding
    // no earlier capture.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (isCaptureFile(entry.path().filename().string())) earlier.push_back(entry.path());
    }
    return earlier;
}

}  // namespace

PngFolder::~PngFolder() {
    if (lock >= 0) ::close(lock);
    std::error_code ignored;
    // Only an empty folder is removed: whatever appeared in it meanwhile stays.
    if (made) fs::remove(folder, ignored);
}

bool PngFolder::claim(std::string& failure) {
    if (!outputNameProblem(folder).empty()) {
        failure = outputNameProblem(folder);
        return false;
    }
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        failure = folder + " is a file, not a folder";
        return false;
    }
    // create_directories returns false for a folder that already exists, so made is true only when
    // this call created it, and only then does the destructor try to remove it.
    made = fs::create_directories(folder, error);
    if (error) {
        failure = "cannot make the folder " + folder + ": " + error.message();
        return false;
    }
    lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB makes a lock held by another capture fail at once with EWOULDBLOCK instead of
    // waiting for that capture to end.
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        failure = errno == EWOULDBLOCK ? "another capture is writing into " + folder
                                       : "cannot claim the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (!earlierCapture(folder).empty() && !overwrite) {
        failure = folder + " holds an earlier capture; give --overwrite to replace it";
        return false;
    }
    // Proves the folder can be written before any frame is drawn.
    OutputFile probe((fs::path(folder) / pngSequenceSoundName).string(), true);
    // The probe is never committed, so its destructor discards the temporary file and the folder
    // is left as it was found.
    if (!probe.open()) {
        failure = probe.failure();
        return false;
    }
    return true;
}

bool PngFolder::clearEarlierCapture(std::string& failure) {
    std::error_code error;
    for (const fs::path& path : earlierCapture(folder)) {
        if (!fs::remove(path, error)) {
            failure = "cannot remove the earlier " + path.string() + ": " + error.message();
            return false;
        }
    }
    return true;
}
