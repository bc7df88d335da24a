/*
 * Turns a drag on an effect's bar into the timing attributes to rewrite, each as the seconds text
 * a script would hold. Each part snaps its dragged point to the beat and clamps it, then adds only
 * the attributes whose written text actually changes.
 */
#include "TimelineDrag.h"

#include "TimelineView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// About one frame at 60 per second: the shortest length an edge drag can leave.
const double shortestBar = 1.0 / 60;

// Seconds as a script writes them: up to a millisecond, no trailing zeros.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    std::string written = text;
    // Trailing zeros are cut, then a bare point: "2.500" becomes 2.5, "3.000" becomes 3, and the
    // "-0.000" of a tiny negative becomes 0.
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.') written.pop_back();
    return written == "-0" ? "0" : written;
}

void addIfChanged(std::vector<TimingChange>& changes, const char* attribute, double before, double after) {
    // The values are compared as written text, so a move that rounds to the same millisecond
    // writes nothing.
    if (secondsText(before) != secondsText(after)) changes.push_back({attribute, secondsText(after)});
}

}  // namespace

std::vector<TimingChange> dragChanges(const BarTiming& bar, BarPart part, double seconds, unsigned layer,
                                      double beatSeconds) {
    std::vector<TimingChange> changes;
    const double end = bar.start + bar.length;
    switch (part) {
    case BarPart::Body: {
        const double start = std::max(0.0, snappedToBeat(bar.start + seconds, beatSeconds));
        addIfChanged(changes, "start", bar.start, start);
        if (layer != bar.layer) changes.push_back({"layer", std::to_string(layer)});
        break;
    }
    case BarPart::StartEdge: {
        const double start = std::clamp(snappedToBeat(bar.start + seconds, beatSeconds), 0.0, end - shortestBar);
        addIfChanged(changes, "start", bar.start, start);
        addIfChanged(changes, "length", bar.length, end - start);
        break;
    }
    case BarPart::EndEdge: {
        const double newEnd = std::max(snappedToBeat(end + seconds, beatSeconds), bar.start + shortestBar);
        addIfChanged(changes, "length", bar.length, newEnd - bar.start);
        break;
    }
    case BarPart::FadeIn: {
        const double fadeEnd = snappedToBeat(bar.start + bar.fadeIn + seconds, beatSeconds);
        // The fade in may not pass the start of the fade out: with a length of 4 and a fade out of
        // 1.5, the fade in stays within 0 … 2.5.
        const double fadeIn = std::clamp(fadeEnd - bar.start, 0.0, std::max(0.0, bar.length - bar.fadeOut));
        addIfChanged(changes, "fadein", bar.fadeIn, fadeIn);
        break;
    }
    case BarPart::FadeOut: {
        const double fadeStart = snappedToBeat(end - bar.fadeOut + seconds, beatSeconds);
        const double fadeOut = std::clamp(end - fadeStart, 0.0, std::max(0.0, bar.length - bar.fadeIn));
        addIfChanged(changes, "fadeout", bar.fadeOut, fadeOut);
        break;
    }
    }
    return changes;
}
