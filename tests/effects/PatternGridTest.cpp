/*
 * Checks the helpers that turn a script's counts into a grid: which counts are kept, which are
 * capped or replaced, and where cell edges fall across an extent.
 */
#include "PatternGrid.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// pattern only labels failures; in these cases values from 0 to largestKept pass through, and
// anything above it or negative turns into otherwise.
struct CountCase {
    const char* pattern;
    int value;
    int largestKept;
    unsigned otherwise;
    unsigned expected;
};

TEST(PatternCount, KeepsSmallCountsAndTurnsTheRestIntoTheFullGrid) {
    const CountCase cases[] = {
        {"white noise", 198, 198, 200, 198}, {"white noise", 199, 198, 200, 200},    {"white noise", -1, 198, 200, 200},
        {"white noise", 0, 198, 200, 0},     {"fire/plasma", 98, 98, 100, 98},       {"fire/plasma", 99, 98, 100, 100},
        {"fire/plasma", -1, 98, 100, 100},   {"fire/plasma", INT_MAX, 98, 100, 100},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(patternCount(c.value, c.largestKept, c.otherwise), c.expected) << c.pattern << " given " << c.value;
    }
}

// Above the cap the cap comes back, so 1001 and INT_MAX give 1000 and 1024; any negative count,
// INT_MIN included, gives 0.
TEST(CappedCount, HugeCountsAreCappedAndNegativeOnesMeanNone) {
    EXPECT_EQ(cappedCount(10, 1000), 10u);
    EXPECT_EQ(cappedCount(1000, 1000), 1000u);
    EXPECT_EQ(cappedCount(1001, 1000), 1000u);
    EXPECT_EQ(cappedCount(INT_MAX, 1024), 1024u);
    EXPECT_EQ(cappedCount(-1, 1000), 0u);
    EXPECT_EQ(cappedCount(INT_MIN, 1024), 0u);
}

TEST(FillEdges, SpreadsCountPlusOneEdgesOverTheExtent) {
    float edges[5] = {-1, -1, -1, -1, -1};
    // Four cells over an extent of 160 starting at -320 make five edges 40 apart, the last at -320
    // + 160 = -160.
    fillEdges(edges, -320, 160, 4);
    const float expected[5] = {-320, -280, -240, -200, -160};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(edges[i], expected[i]) << "edge " << i;
}

TEST(FillEdges, NoCellsLeaveOnlyTheOriginAndDivideByNothing) {
    // With zero cells only edges[0] is written; the 7 left in edges[1] shows it.
    float edges[2] = {7, 7};
    fillEdges(edges, -240, 480, 0);
    EXPECT_FLOAT_EQ(edges[0], -240);
    EXPECT_FLOAT_EQ(edges[1], 7) << "nothing past the origin edge is written";
}

}  // namespace
