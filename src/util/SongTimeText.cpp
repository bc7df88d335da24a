/*
 * Validates a command-line song time, returning a refusal message or an empty string.
 */
#include "SongTimeText.h"

#include <cmath>
#include <cstdlib>

std::string songTimeProblem(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // Refused: nothing read, trailing text such as "12s", inf, nan or a negative value.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0) {
        return "a song time in seconds, 0 or more, is needed, not \"" + text + "\"";
    }
    return "";
}
