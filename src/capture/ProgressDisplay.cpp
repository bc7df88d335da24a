/*
 * Formats progress figures as text and decides when to print them. progressText derives the
 * fraction done, the rate and the remaining time from frame counts and elapsed seconds, using
 * clockText for the times. ProgressDisplay calls progressText from show, and frameDone gates show
 * by the time since lastShown. A terminal gets a bar rewritten in place at most every 200 ms, plus
 * its first and last frames; any other output gets a full line at most every 5 s.
 */
#include "ProgressDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

const int barWidth = 30;
// How often a terminal bar is redrawn, and a plain line written.
const std::chrono::milliseconds barInterval(200);
const std::chrono::seconds lineInterval(5);

}  // namespace

std::string clockText(double seconds) {
    if (seconds < 0 || !std::isfinite(seconds)) return "--:--";
    // Seconds are rounded to whole seconds before splitting: 3724.6 becomes 3725, printed
    // "1:02:05", and 65 gives "1:05".
    const long total = std::lround(seconds);
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    }
    return text;
}

std::string sizeText(uint64_t bytes) {
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    if (bytes < 1000) return std::to_string(bytes) + " bytes";
    // Each step divides by 1000 (decimal units): 1234567 bytes is 1234.6 KB, which becomes 1.2 MB.
    // Sizes past 1000 TB stay in TB.
    double value = bytes / 1000.0;
    int unit = 0;
    while (value >= 1000 && unit < 3) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string progressText(int64_t framesDone, int64_t totalFrames, double elapsedSeconds, int width) {
    // With no frames to capture, progress counts as finished, which also avoids dividing by zero.
    const double done = totalFrames > 0 ? double(framesDone) / double(totalFrames) : 1.0;
    const double framesPerSecond = elapsedSeconds > 0 ? framesDone / elapsedSeconds : 0;
    // Until a rate is known, remaining is -1, which clockText shows as "--:--".
    const double remaining = framesPerSecond > 0 ? (totalFrames - framesDone) / framesPerSecond : -1;
    std::string text;
    if (width > 0) {
        // For example, 50 of 200 frames with a width of 30 gives done 0.25 and filled 7: seven '#'
        // and 23 '-'.
        const int filled = static_cast<int>(done * width);
        text = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "] ";
    }
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%lld/%lld frames (%d%%), %.1f fps, %s elapsed, %s left",
                  static_cast<long long>(framesDone), static_cast<long long>(totalFrames), static_cast<int>(done * 100),
                  framesPerSecond, clockText(elapsedSeconds).c_str(), clockText(remaining).c_str());
    return text + numbers;
}

ProgressDisplay::ProgressDisplay(std::ostream& out, bool terminal, int64_t totalFrames)
    : out(out),
      terminal(terminal),
      totalFrames(totalFrames),
      started(std::chrono::steady_clock::now()),
      lastShown(started) {}

double ProgressDisplay::elapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void ProgressDisplay::frameDone(int64_t framesDone) {
    const auto now = std::chrono::steady_clock::now();
    const bool last = framesDone >= totalFrames;
    if (terminal) {
        if (last || now - lastShown >= barInterval || !shownOnce) show(framesDone);
    } else if (now - lastShown >= lineInterval) {
        show(framesDone);
    }
}

void ProgressDisplay::show(int64_t framesDone) {
    lastShown = std::chrono::steady_clock::now();
    shownOnce = true;
    if (terminal) {
        // Back to the line's start and over the previous bar; the escape clears its rest.
        out << '\r' << progressText(framesDone, totalFrames, elapsedSeconds(), barWidth) << "\033[K" << std::flush;
    } else {
        out << progressText(framesDone, totalFrames, elapsedSeconds(), 0) << std::endl;
    }
}

void ProgressDisplay::close() {
    if (terminal && shownOnce) out << std::endl;
    // Resetting shownOnce means a bar drawn after close gets its own line end again.
    shownOnce = false;
}
