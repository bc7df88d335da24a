#include "ControlChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const size_t longestLine = 65536;

}  // namespace

ControlChannel::~ControlChannel() {
    for (const Source& source : sources) {
        if (source.owned) ::close(source.descriptor);
    }
}

bool ControlChannel::openPath(const std::string& path, std::string& problem) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    const bool fifo = S_ISFIFO(status.st_mode);
    if (!fifo && !S_ISREG(status.st_mode)) {
        problem = path + " is neither a FIFO nor a regular file";
        return false;
    }
    // Opened for writing too, a FIFO never reads as ended between two writers, and the
    // open does not wait for the first.
    const int descriptor = ::open(path.c_str(), (fifo ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    Source source;
    source.descriptor = descriptor;
    source.owned = true;
    sources.push_back(source);
    return true;
}

void ControlChannel::openStandardInputUnlessTerminal() {
    if (::isatty(STDIN_FILENO)) return;
    Source source;
    source.descriptor = STDIN_FILENO;
    sources.push_back(source);
}

std::vector<std::string> ControlChannel::takeLines() {
    std::vector<std::string> lines;
    for (Source& source : sources) {
        if (!source.ended) readAvailable(source, lines);
    }
    return lines;
}

void ControlChannel::readAvailable(Source& source, std::vector<std::string>& lines) {
    char buffer[4096];
    for (;;) {
        // Standard input is not made non-blocking (that would change it for whoever shares
        // it): it is read only when poll says a read will not wait.
        pollfd ready{source.descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0 || !(ready.revents & (POLLIN | POLLHUP))) return;
        const ssize_t count = ::read(source.descriptor, buffer, sizeof buffer);
        if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
        // A regular file at its end reads 0 until someone appends; a pipe or a terminal
        // that reads 0 has ended for good.
        if (count <= 0) {
            if (count < 0 || !source.owned) source.ended = true;
            return;
        }
        source.partial.append(buffer, static_cast<size_t>(count));
        if (source.partial.size() > longestLine && source.partial.find('\n') == std::string::npos) {
            // Kept whole, a line without end would grow without bound: it is answered as
            // the unknown command it is.
            lines.push_back("(a line longer than " + std::to_string(longestLine) + " bytes)");
            source.partial.clear();
        }
        size_t newline;
        while ((newline = source.partial.find('\n')) != std::string::npos) {
            std::string line = source.partial.substr(0, newline);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            source.partial.erase(0, newline + 1);
        }
    }
}
