#pragma once
#include <vector>

// The span of song time the timeline shows, from `from` to `to` seconds.
struct TimeSpan {
    double from = 0;
    double to = 0;
    double seconds() const { return to - from; }
};

// The span zoomed by `factor` (above 1 shows less time) so that `pivot`, the time under the
// mouse, stays where it is on the ruler. The span stays inside 0 … `songLength` and shows no
// less than `shortestSpan` seconds nor more than the song.
TimeSpan zoomedAround(const TimeSpan& span, double pivot, double factor, double songLength);
// The span moved by `seconds` (later when positive), its length kept, inside 0 … `songLength`.
TimeSpan panned(const TimeSpan& span, double seconds, double songLength);
constexpr double shortestSpan = 0.25;

// `time` on the nearest beat of `beatSeconds`; as it is without a beat (0).
double snappedToBeat(double time, double beatSeconds);

// A line of the grid of bars and beats.
struct GridLine {
    double time = 0;
    bool barStart = false;
};
// The beats in `span` (a bar every `beatsPerBar`), counted from 0; only the bars when beats
// would stand closer than `closest` pixels on a ruler `pixels` wide, and none when even
// bars would.
std::vector<GridLine> beatGrid(const TimeSpan& span, double beatSeconds, double beatsPerBar, float pixels,
                               float closest);
