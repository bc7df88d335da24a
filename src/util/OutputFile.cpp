#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A named pipe is written only while something reads it: opening one without a reader
// would wait for ever, and no signal would end the wait.
bool pipeHasReader(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

}  // namespace

bool OutputFile::refuse(const std::string& why) {
    failureText = why;
    return false;
}

bool OutputFile::open() {
    if (!outputNameProblem(target).empty()) return refuse(outputNameProblem(target));
    std::error_code ignored;
    const fs::file_status linkStatus = fs::symlink_status(target, ignored);
    const fs::file_status status = fs::status(target, ignored);
    switch (status.type()) {
    case fs::file_type::directory: return refuse(target + " is a folder");
    case fs::file_type::socket: return refuse(target + " is a socket: it is not written");
    case fs::file_type::block: return refuse(target + " is a block device: it is not written");
    case fs::file_type::character: stream = true; return true;
    case fs::file_type::fifo:
        if (!pipeHasReader(target)) return refuse(target + " is a named pipe that nothing reads");
        stream = true;
        return true;
    case fs::file_type::not_found:
        if (fs::is_symlink(linkStatus) && !overwrite) {
            return refuse(target + " is a symbolic link to the missing " + fs::read_symlink(target, ignored).string() +
                          "; give --overwrite to replace the link");
        }
        break;
    default:
        if (!overwrite) return refuse(target + " exists; give --overwrite to replace it");
        break;
    }
    // Beside the target, so the final rename stays on one file system; hidden, and with
    // a unique ending so that two commands never share it.
    const fs::path targetPath(target);
    std::string pattern = (targetPath.parent_path() / ("." + targetPath.filename().string() + ".part-XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return refuse("cannot write " + target + ": " + std::strerror(errno));
    // mkstemp makes the file private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    temporary = pattern;
    return true;
}

bool OutputFile::write(const void* bytes, size_t size) {
    std::FILE* file = std::fopen(writingPath().c_str(), "wb");
    if (!file) return refuse("cannot write " + target + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const int writeError = errno;
    // Closing flushes the last bytes, so its failure is a write failure too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        return refuse("cannot write " + target + ": " + std::strerror(written ? errno : writeError));
    return true;
}

bool OutputFile::commit() {
    if (stream) return true;
    if (temporary.empty()) return refuse("nothing was written to " + target);
    if (!overwrite) {
        // A hard link fails when the target exists, where a rename would replace it.
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            temporary.clear();
            return true;
        }
        // Other errors mean a file system without hard links: looking first must do there.
        std::error_code ignored;
        if (errno == EEXIST || fs::exists(fs::symlink_status(target, ignored))) {
            return keepAfterFailure(target + " appeared while it was being written");
        }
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

std::string outputNameProblem(const std::string& name) {
    return name.empty() ? "an empty name names no file" : "";
}

std::string absoluteOutputPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}
