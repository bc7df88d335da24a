/*
 * Tests where a dragged curve key lands in time and value. Times snap to the nearest beat unless
 * the drag is free or there is no beat, and they never go below 0. Values move across the lane's
 * span in proportion to the pixels dragged.
 */
#include "TrackCurves.h"

#include <gtest/gtest.h>

namespace {

struct KeyTimeCase {
    const char* what;
    double from;
    double seconds;
    double beatSeconds;
    bool free;
    double landsAt;
};

// From 2, a drag of 0.8 reaches 2.8 and snaps to 3, while a drag of 0.2 reaches 2.2 and snaps back
// to 2.
const KeyTimeCase keyTimeCases[] = {
    {"snaps to the nearest beat", 2, 0.8, 0.5, false, 3},
    {"snaps back when short of half a beat", 2, 0.2, 0.5, false, 2},
    {"Alt lets it go off the beats", 2, 0.8, 0.5, true, 2.8},
    {"without bpm it goes where it is let go", 2, -0.3, 0, false, 1.7},
    {"never before the song's start", 1, -3, 0.5, false, 0},
};

TEST(TrackCurves, ADraggedKeyLandsOnBeatsUnlessFree) {
    for (const KeyTimeCase& keyCase : keyTimeCases) {
        EXPECT_DOUBLE_EQ(draggedKeyTime(keyCase.from, keyCase.seconds, keyCase.beatSeconds, keyCase.free),
                         keyCase.landsAt)
            << keyCase.what;
    }
}

TEST(TrackCurves, TheLaneShowsTheKeysAndAlwaysZeroToOne) {
    const ValueSpan flat = valueSpanOf({{0, 0.5}, {2, 0.5}});
    EXPECT_DOUBLE_EQ(flat.low, 0);
    EXPECT_DOUBLE_EQ(flat.high, 1);
    const ValueSpan wide = valueSpanOf({{0, -2}, {2, 3}});
    EXPECT_DOUBLE_EQ(wide.low, -2);
    EXPECT_DOUBLE_EQ(wide.high, 3);
    // A whole lane's height up moves the value across the whole span.
    EXPECT_DOUBLE_EQ(draggedKeyValue(-2, 36, 36, wide), 3);
    // Dragging -9 of 36 pixels moves a quarter of the 0..1 span downward. Dragging 13 of 36 gives
    // 0.3611, kept as 0.361.
    EXPECT_DOUBLE_EQ(draggedKeyValue(0.5, -9, 36, flat), 0.25);
    // To a thousandth, as a pixel is never finer.
    EXPECT_DOUBLE_EQ(draggedKeyValue(0, 13, 36, flat), 0.361);
}

}  // namespace
