#pragma once
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

// Shows how a capture goes. On a terminal, one bar redrawn in place: frames done of the
// total, frames per second, elapsed and remaining time. Elsewhere (a log, a pipe), a
// plain line every few seconds, so the output stays readable.
class ProgressDisplay {
public:
    ProgressDisplay(std::ostream& out, bool terminal, int64_t totalFrames);

    // After each frame; redraws at most a few times a second.
    void frameDone(int64_t framesDone);
    // Ends the bar's line, so that what follows starts on a line of its own.
    void close();

    double elapsedSeconds() const;

private:
    void show(int64_t framesDone);

    std::ostream& out;
    bool terminal;
    int64_t totalFrames;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastShown;
    bool shownOnce = false;
};

// What a progress line or bar says; the bar's width in characters, 0 for a plain line.
std::string progressText(int64_t framesDone, int64_t totalFrames, double elapsedSeconds, int barWidth);
// "1:05" or "1:02:05" for a number of seconds, "--:--" when unknown (negative).
std::string clockText(double seconds);
// "532 bytes", "12.5 KB", "3.4 MB", "1.2 GB".
std::string sizeText(uint64_t bytes);
