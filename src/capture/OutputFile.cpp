#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

bool OutputFile::open() {
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    if (fs::is_directory(status)) {
        failureText = target + " is a folder";
        return false;
    }
    if (fs::exists(status) && !overwrite) {
        failureText = target + " exists; give --overwrite to replace it";
        return false;
    }
    // Beside the target, so the final rename stays on one file system; hidden, and with
    // a unique ending so that two captures never share it.
    const fs::path targetPath(target);
    std::string pattern = (targetPath.parent_path() / ("." + targetPath.filename().string() + ".part-XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        failureText = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    temporary = pattern;
    return true;
}

bool OutputFile::write(const void* bytes, size_t size) {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        failureText = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const int writeError = errno;
    // Closing flushes the last bytes, so its failure is a write failure too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failureText = "cannot write " + target + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

bool OutputFile::commit() {
    if (temporary.empty()) {
        failureText = "nothing was written to " + target;
        return false;
    }
    if (!overwrite) {
        // A hard link fails when the target exists, where a rename would replace it.
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            temporary.clear();
            return true;
        }
        // Other errors mean a file system without hard links: looking first must do there.
        if (errno == EEXIST || fs::exists(target)) return keepAfterFailure(target + " appeared during the capture");
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return keepAfterFailure("cannot name the file " + target + ": " + std::strerror(errno));
    }
    temporary.clear();
    return true;
}

bool OutputFile::keepAfterFailure(const std::string& why) {
    // The file is complete: it stays under its temporary name rather than be lost.
    failureText = why + "; the finished file is kept as " + temporary;
    temporary.clear();
    return false;
}

void OutputFile::discard() {
    if (temporary.empty()) return;
    ::unlink(temporary.c_str());
    temporary.clear();
}

std::string absoluteOutputPath(const std::string& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}
