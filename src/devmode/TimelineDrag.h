#pragma once
#include <string>
#include <vector>

// What part of an effect's bar a person drags on the timeline.
enum class BarPart { Body, StartEdge, EndEdge, FadeIn, FadeOut };

// An effect's timing as the script gives it.
struct BarTiming {
    double start = 0;
    double length = 0;
    unsigned layer = 0;
    double fadeIn = 0;
    double fadeOut = 0;
};

// One attribute of the effect's element to write, as the script's text.
struct TimingChange {
    std::string attribute;
    std::string value;
};

// The attributes a drag of `part` by `seconds` (and to `layer`, for the body) changes.
// With a beat of `beatSeconds` (0: none) the dragged edge lands on the nearest beat. The
// body keeps its length; an edge keeps the other edge where it is; no bar gets shorter
// than a frame, and no start goes before 0. A fade's handle stands where the fade ends (in)
// or begins (out): dragging it right lengthens the fade in and shortens the fade out, the
// two fades never overlapping. Unchanged attributes are left out.
std::vector<TimingChange> dragChanges(const BarTiming& bar, BarPart part, double seconds, unsigned layer,
                                      double beatSeconds);
