#include "RegularFile.h"

#include "NamedFileRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace {

// Reads up to `limit` bytes; false on a read error. A file that shrinks under us ends early.
bool readUpTo(int descriptor, std::size_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    constexpr std::size_t chunk = 1 << 16;
    while (bytes.size() < limit) {
        const std::size_t before = bytes.size();
        const std::size_t wanted = std::min(chunk, limit - before);
        bytes.resize(before + wanted);
        const ssize_t got = ::read(descriptor, bytes.data() + before, wanted);
        if (got < 0 && errno == EINTR) {
            bytes.resize(before);
            continue;
        }
        if (got < 0) {
            bytes.clear();
            return false;
        }
        bytes.resize(before + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    return true;
}

FileRead readRegular(const std::string& path, std::size_t maxBytes, bool wholeOnly, std::vector<unsigned char>& bytes) {
    bytes.clear();
    FileRead status = FileRead::Read;
    const int descriptor = openRegularFile(path, status);
    if (descriptor < 0) return status;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        ::close(descriptor);
        return FileRead::ReadError;
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (wholeOnly && size > maxBytes) {
        ::close(descriptor);
        return FileRead::TooLarge;
    }
    // One byte more than allowed tells a file that grew since fstat from one that did not.
    const std::size_t limit = wholeOnly ? maxBytes + 1 : maxBytes;
    const bool ok = readUpTo(descriptor, limit, bytes);
    ::close(descriptor);
    if (!ok) return FileRead::ReadError;
    if (wholeOnly && bytes.size() > maxBytes) {
        bytes.clear();
        return FileRead::TooLarge;
    }
    return FileRead::Read;
}

}  // namespace

int openRegularFile(const std::string& path, FileRead& status) {
    noteNamedFile(path);
    // Non-blocking, so that opening a named pipe with no writer returns at once; the
    // type check below then refuses it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        status = FileRead::Missing;
        return -1;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        status = FileRead::NotRegular;
        return -1;
    }
    // Regular files never block; reads from here on behave as usual.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    status = FileRead::Read;
    return descriptor;
}

FileRead readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes) {
    return readRegular(path, maxBytes, true, bytes);
}

FileRead readFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes) {
    return readRegular(path, maxBytes, false, bytes);
}

std::string fileReadReason(FileRead status) {
    switch (status) {
    case FileRead::Read: return "read";
    case FileRead::Missing: return "cannot be opened";
    case FileRead::NotRegular: return "not a regular file";
    case FileRead::TooLarge: return "too large";
    case FileRead::ReadError: return "read error";
    }
    return "read error";
}
