#pragma once
#include <string>
#include <vector>

// Where the development mode's commands come from, one a line, read a frame at a time
// without ever waiting: a FIFO or a file that grows (another program appends to it), and
// standard input when it is no terminal. A FIFO stays open when its writer closes it, so
// the next writer is heard too; standard input is read until it ends.
class ControlChannel {
public:
    ControlChannel() = default;
    ~ControlChannel();
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    // Reads `path` from now on. False, with `problem` saying why, when it cannot be opened
    // or is neither a FIFO nor a regular file.
    bool openPath(const std::string& path, std::string& problem);
    // Reads standard input too, when it is no terminal.
    void openStandardInputUnlessTerminal();
    bool isOpen() const { return !sources.empty(); }

    // The whole lines that arrived since the last call, line ends removed; a line still
    // being written waits for its end.
    std::vector<std::string> takeLines();

private:
    struct Source {
        int descriptor = -1;
        bool owned = false;
        bool ended = false;
        std::string partial;
    };
    void readAvailable(Source& source, std::vector<std::string>& lines);

    std::vector<Source> sources;
};
