/*
 * Converts scene time to whole scrolled cells, steps the greetings scene's map offsets once per
 * frame, and formats parameter values as text. advance takes that frame's bass level and music
 * time, and its Steps result tells the caller which offsets moved.
 */
#include "SceneScroll.h"

#include <climits>
#include <cmath>
#include <cstdio>

int scrolledCells(float t, float cellsPerSecond) {
    const double cells = static_cast<double>(t * cellsPerSecond);
    // NaN fails every comparison, so it has to be caught before the clamps or it would reach the
    // int cast.
    if (std::isnan(cells)) return 0;
    if (cells >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (cells <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(cells);
}

namespace {

// The offsets only ever grow; they wrap through the int range instead of overflowing.
int wrappingAdd(int value, int increment) {
    // Unsigned addition wraps where signed overflow would not: INT_MAX plus 2 comes back as
    // INT_MIN plus 1.
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(increment));
}

}  // namespace

GreetingsScroll::Steps GreetingsScroll::advance(float bass, float t) {
    Steps steps{false, false};
    if (bass > loudBass) {
        offsetY = wrappingAdd(offsetY, 5);
        steps.rows = true;
    }
    // A time that is equal to or earlier than the last step's leaves t2 alone, so after a rewind
    // the map stops moving sideways until the music passes t2 again.
    if (t - t2 > 0.0001) {
        t2 = t;
        offsetX = wrappingAdd(offsetX, 2);
        steps.columns = true;
    }
    return steps;
}

std::string intParamText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string realParamText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}
