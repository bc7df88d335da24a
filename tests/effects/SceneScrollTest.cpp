/*
 * Checks the pure helpers behind the tube scenes. scrolledCells turns time and speed into a whole
 * cell offset. GreetingsScroll decides per frame whether rows jump on the bass and whether columns
 * step with the time. Two text helpers format the integer and real parameters that are sent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "SceneScroll.h"

TEST(SceneScroll, ScrolledCellsTruncateTowardZero) {
    struct Case {
        float t, speed;
        int expected;
    };
    // 10.9 x 3.5 = 38.15 truncates to 38, and -38.15 to -38; products beyond int clamp to INT_MAX
    // or INT_MIN, and NaN gives 0.
    const Case cases[] = {
        {10.0f, 3.5f, 35},   {10.9f, 3.5f, 38},  // 38.15
        {10.9f, -3.5f, -38}, {0.0f, 3.5f, 0},   {1e10f, 1e10f, INT_MAX}, {-1e10f, 1e10f, INT_MIN}, {NAN, 1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scrolledCells(c.t, c.speed), c.expected) << c.t << " x " << c.speed;
    EXPECT_EQ(intParamText(scrolledCells(10.9f, 3.5f)), "38");
    EXPECT_EQ(intParamText(-35), "-35");
}

TEST(SceneScroll, GreetingsRowsJumpOnlyAboveTheBassThreshold) {
    GreetingsScroll scroll;
    EXPECT_FALSE(scroll.advance(0.65f, 1.0f).rows);
    EXPECT_EQ(scroll.offsetY, 0);
    EXPECT_TRUE(scroll.advance(0.66f, 2.0f).rows);
    EXPECT_TRUE(scroll.advance(0.66f, 3.0f).rows);
    // Each loud frame adds 5 rows, so two jumps from 0 make 10.
    EXPECT_EQ(scroll.offsetY, 10);
}

TEST(SceneScroll, GreetingsColumnsStepTwoPerFrameOnlyWhenTimeMovesOn) {
    GreetingsScroll scroll;
    EXPECT_TRUE(scroll.advance(0.0f, 5.0f).columns);
    EXPECT_EQ(scroll.offsetX, 2);
    // t2 keeps the music time of the last column step, and it only moves forward.
    EXPECT_FLOAT_EQ(scroll.t2, 5.0f);
    EXPECT_FALSE(scroll.advance(0.0f, 5.0f).columns);      // same music time
    EXPECT_FALSE(scroll.advance(0.0f, 5.00005f).columns);  // not a tenth of a millisecond on
    EXPECT_EQ(scroll.offsetX, 2);
    EXPECT_TRUE(scroll.advance(0.0f, 5.1f).columns);
    EXPECT_EQ(scroll.offsetX, 4);
    EXPECT_FALSE(scroll.advance(0.0f, 4.0f).columns);  // time going back does not step
    EXPECT_FLOAT_EQ(scroll.t2, 5.1f);

    // The offsets wrap instead of overflowing.
    scroll.offsetX = INT_MAX - 1;
    scroll.offsetY = INT_MAX;
    scroll.advance(1.0f, 6.0f);
    EXPECT_EQ(scroll.offsetX, INT_MIN);
    // INT_MAX - 1 + 2 wraps to INT_MIN and INT_MAX + 5 to INT_MIN + 4; a bass of 1.0 also jumps
    // the rows.
    EXPECT_EQ(scroll.offsetY, INT_MIN + 4);
}

TEST(SceneScroll, PrismHeightTextIsBassTimesHundredInFixedNotation) {
    EXPECT_EQ(realParamText(0.5f * 100), "50.000000");
    EXPECT_EQ(realParamText(0.0f), "0.000000");
    EXPECT_EQ(realParamText(-1.25f), "-1.250000");
    EXPECT_FALSE(realParamText(3.0e38f).empty());
}
