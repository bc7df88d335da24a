/*
 * Arithmetic on the span of song time the timeline shows: zooming about a pivot, panning, snapping
 * to beats and listing grid lines. zoomedAround and panned both end in keptInSong, which shortens
 * a span to the song before sliding it inside.
 */
#include "TimelineView.h"

#include <algorithm>
#include <cmath>

namespace {

// The span moved, length kept, so that it lies inside 0 … songLength.
TimeSpan keptInSong(double from, double length, double songLength) {
    // Shortening first keeps the clamp's upper bound, songLength - length, at 0 or above.
    length = std::min(length, songLength);
    from = std::clamp(from, 0.0, songLength - length);
    return {from, from + length};
}

}  // namespace

TimeSpan zoomedAround(const TimeSpan& span, double pivot, double factor, double songLength) {
    // A factor, span or song of no length gives the whole song, or 0 to 0 when the song has none.
    if (songLength <= 0 || factor <= 0 || span.seconds() <= 0) return {0, std::max(songLength, 0.0)};
    const double length = std::clamp(span.seconds() / factor, std::min(shortestSpan, songLength), songLength);
    // E.g. span 10 to 20, pivot 12, factor 2: length 5, fraction 0.2, so the new span is 11 to 16
    // and 12 stays a fifth of the way across.
    const double pivotFraction = (pivot - span.from) / span.seconds();
    return keptInSong(pivot - pivotFraction * length, length, songLength);
}

TimeSpan panned(const TimeSpan& span, double seconds, double songLength) {
    if (songLength <= 0) return {0, 0};
    return keptInSong(span.from + seconds, span.seconds(), songLength);
}

double snappedToBeat(double time, double beatSeconds) {
    return beatSeconds > 0 ? std::round(time / beatSeconds) * beatSeconds : time;
}

std::vector<GridLine> beatGrid(const TimeSpan& span, double beatSeconds, double beatsPerBar, float pixels,
                               float closest) {
    std::vector<GridLine> lines;
    if (beatSeconds <= 0 || span.seconds() <= 0 || pixels <= 0) return lines;
    const double pixelsPerSecond = pixels / span.seconds();
    const bool beats = beatSeconds * pixelsPerSecond >= closest;
    if (!beats && beatSeconds * beatsPerBar * pixelsPerSecond < closest) return lines;
    const double step = beats ? 1 : beatsPerBar;
    // Counted in beats from 0, so that a line lands on a beat exactly and bars on every fourth.
    for (double beat = std::ceil(span.from / beatSeconds / step) * step; beat * beatSeconds <= span.to; beat += step) {
        lines.push_back({beat * beatSeconds, std::fmod(beat, beatsPerBar) == 0});
    }
    return lines;
}
