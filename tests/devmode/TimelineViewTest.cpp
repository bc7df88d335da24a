/*
 * Tests the timeline's ruler arithmetic: zooming about a pivot time, panning, beat snapping and
 * the grid of beat or bar lines. zoomedAround and panned take the song's length, 20 seconds, as
 * their last argument and keep the span inside it.
 */
#include "TimelineView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Where `time` stands on a ruler showing `span`, as a fraction of the ruler's width.
double placeOf(double time, const TimeSpan& span) {
    return (time - span.from) / span.seconds();
}

TEST(TimelineView, ZoomKeepsTheTimeUnderTheMouseWhereItIs) {
    struct ZoomCase {
        const char* what;
        TimeSpan span;
        double pivot;
        double factor;
        TimeSpan expected;
    };
    // Zooming {0, 20} by 4 around 5 leaves 5 seconds with 5 still a quarter of the way in, from 5
    // - 0.25 x 5 = 3.75 to 8.75. Halving {15, 20} around 19 would reach from 11 to 21, so the span
    // is pushed back to {10, 20}.
    const ZoomCase cases[] = {
        {"in, around the middle", {0, 20}, 10, 2, {5, 15}},
        {"in, around a quarter", {0, 20}, 5, 4, {3.75, 8.75}},
        {"out again, around the same time", {3.75, 8.75}, 5, 0.25, {0, 20}},
        {"out near the end: kept inside the song", {15, 20}, 19, 0.5, {10, 20}},
        {"never more than the song", {0, 20}, 10, 0.1, {0, 20}},
        {"never less than the shortest span", {9, 11}, 10, 1000, {10 - shortestSpan / 2, 10 + shortestSpan / 2}},
    };
    for (const ZoomCase& zoom : cases) {
        const TimeSpan zoomed = zoomedAround(zoom.span, zoom.pivot, zoom.factor, 20);
        EXPECT_DOUBLE_EQ(zoomed.from, zoom.expected.from) << zoom.what;
        EXPECT_DOUBLE_EQ(zoomed.to, zoom.expected.to) << zoom.what;
        // A span pushed against 0 or the song's end no longer keeps the pivot at its place, so
        // only spans inside the song are checked for that.
        const bool insideTheSong = zoom.expected.from > 0 && zoom.expected.to < 20;
        if (insideTheSong) {
            EXPECT_NEAR(placeOf(zoom.pivot, zoomed), placeOf(zoom.pivot, zoom.span), 1e-12) << zoom.what;
        }
    }
}

TEST(TimelineView, PanKeepsTheLengthAndStaysInTheSong) {
    const TimeSpan span{4, 8};
    const struct {
        double seconds;
        TimeSpan expected;
    } cases[] = {{2.5, {6.5, 10.5}}, {-1, {3, 7}}, {-10, {0, 4}}, {30, {16, 20}}};
    for (const auto& pan : cases) {
        // Moving {4, 8} by -10 stops at {0, 4}, and moving it by 30 stops at {16, 20}; the length
        // 4 is kept in both.
        const TimeSpan moved = panned(span, pan.seconds, 20);
        EXPECT_DOUBLE_EQ(moved.from, pan.expected.from) << pan.seconds;
        EXPECT_DOUBLE_EQ(moved.to, pan.expected.to) << pan.seconds;
    }
}

TEST(TimelineView, TimesSnapToTheNearestBeatOnlyWithABeat) {
    EXPECT_DOUBLE_EQ(snappedToBeat(4.74, 0.5), 4.5);
    EXPECT_DOUBLE_EQ(snappedToBeat(4.76, 0.5), 5.0);
    EXPECT_DOUBLE_EQ(snappedToBeat(4.76, 0), 4.76);
}

TEST(TimelineView, TheGridShowsBeatsBarsOrNothingAsTheZoomAllows) {
    // 120 beats a minute: a beat every half second, a bar every two seconds.
    const std::vector<GridLine> beats = beatGrid({1.2, 4.1}, 0.5, 4, 1000, 6);
    ASSERT_EQ(beats.size(), 6u);
    EXPECT_DOUBLE_EQ(beats.front().time, 1.5);
    EXPECT_DOUBLE_EQ(beats.back().time, 4.0);
    // With beats every 0.5 s and 4 beats to a bar, bars start at multiples of 2 seconds, and 1.5
    // to 4.0 gives six lines.
    for (const GridLine& line : beats) EXPECT_EQ(line.barStart, line.time == 2.0 || line.time == 4.0) << line.time;

    // 200 s on 1000 pixels: beats 2.5 pixels apart, bars 10.
    const std::vector<GridLine> bars = beatGrid({0, 200}, 0.5, 4, 1000, 6);
    // Bars every 2 s from 0 to 200 inclusive make 101 lines. The last argument, 6, lies between
    // the 2.5-pixel beats that are dropped and the 10-pixel bars that are kept.
    ASSERT_EQ(bars.size(), 101u);
    for (const GridLine& line : bars) EXPECT_TRUE(line.barStart) << line.time;

    EXPECT_TRUE(beatGrid({0, 2000}, 0.5, 4, 1000, 6).empty()) << "bars 1 pixel apart";
    EXPECT_TRUE(beatGrid({0, 20}, 0, 4, 1000, 6).empty()) << "no bpm";
}

}  // namespace
