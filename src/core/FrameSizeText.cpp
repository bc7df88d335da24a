/*
 * Parses a text such as "1280x720" into a width and a height checked against the capture limits.
 */
#include "FrameSizeText.h"

#include <cstdlib>

namespace {

// A whole number of 1 to 5 digits, nothing else.
bool parseSide(const std::string& text, int& value) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

}  // namespace

bool parseFrameSize(const std::string& text, int& width, int& height) {
    // The text is split at the first x, X or *, so any further separator lands in the height text
    // and fails its digit check.
    const size_t cross = text.find_first_of("xX*");
    if (cross == std::string::npos) return false;
    int parsedWidth = 0;
    int parsedHeight = 0;
    if (!parseSide(text.substr(0, cross), parsedWidth) || !parseSide(text.substr(cross + 1), parsedHeight)) {
        return false;
    }
    // Five digits allow up to 99999, so this check sets the real bounds, and it also refuses 0 on
    // either side.
    if (parsedWidth < 1 || parsedHeight < 1 || parsedWidth > largestCaptureWidth ||
        parsedHeight > largestCaptureHeight) {
        return false;
    }
    // The outputs are written only after every check passes, so a failed parse leaves them
    // unchanged.
    width = parsedWidth;
    height = parsedHeight;
    return true;
}
