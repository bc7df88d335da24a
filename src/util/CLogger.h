#pragma once
#include <fstream>
#include <ostream>
#include <string>

// The trace log "log.txt". The demo decides whether and how deep to indent; this class
// owns the file and the exact shape of a line, so every writer produces the same format.
class CLogger {
public:
    CLogger();
    explicit CLogger(std::string name);
    ~CLogger();
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    // Writes `indent` blanks.
    void writeIndent(unsigned indent);
    // One line: `indent` blanks, the text, the line end; flushed at once so the log is
    // complete up to the last line even if the program stops abruptly.
    void writeLine(unsigned indent, const std::string& text);
    // One line holding a number in the stream's default format (3, 0.5, 12.75).
    void writeNumber(unsigned indent, double value);

    // Always points at `file`; a file that could not be opened leaves the stream failed
    // and every write is dropped silently.
    std::ostream* output;
    std::string fileName;
    std::ofstream file;
};
