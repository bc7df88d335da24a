#include "CLogger.h"

#include "ShownText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <utility>

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Makes or empties the log file when its name holds a regular file or nothing; otherwise
// leaves it alone and sets `refused` to what is there instead. A demo comes from other
// people: a log.txt that links elsewhere would have the player write over any of the
// user's files, and a named pipe would block it for ever. The open neither follows a link
// nor waits, and what it opened is checked before it is emptied.
bool emptyRegularFile(const std::string& path, std::string& refused) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        refused = S_ISLNK(found.st_mode) ? "a symbolic link" : kindOf(found.st_mode);
        return false;
    }
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == ELOOP) refused = "a symbolic link";
        return false;
    }
    bool emptied = false;
    if (::fstat(descriptor, &found) == 0 && !S_ISREG(found.st_mode)) {
        refused = kindOf(found.st_mode);
    } else {
        emptied = ::ftruncate(descriptor, 0) == 0;
    }
    ::close(descriptor);
    return emptied;
}

}  // namespace

CLogger::CLogger() : CLogger("log.txt") {}

CLogger::CLogger(std::string name) : output(&file), fileName(std::move(name)) {
    std::string refused;
    if (!emptyRegularFile(fileName, refused)) {
        // A stream with no file is failed, so every write is dropped. The one message of
        // every driver says why when something other than a file holds the name.
        file.setstate(std::ios::failbit);
        if (!refused.empty()) {
            std::cout << "quorvane: " << shownText(fileName) << " is " << refused
                      << ": no log is written (the log is only ever a regular file)" << std::endl;
        }
        return;
    }
    // Opened without creating or emptying: the file checked above is the one written.
    file.open(fileName, std::ios::in | std::ios::out);
}

CLogger::~CLogger() {
    file.close();
}

void CLogger::writeIndent(unsigned indent) {
    for (unsigned i = 0; i < indent; ++i) *output << ' ';
}

void CLogger::writeLine(unsigned indent, const std::string& text) {
    writeIndent(indent);
    *output << text << std::endl;
}

void CLogger::writeNumber(unsigned indent, double value) {
    writeIndent(indent);
    *output << value << std::endl;
}
