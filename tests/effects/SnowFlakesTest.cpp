/*
 * Checks the snowflake helpers: bornFlake places a flake in a box spanned from its first corner,
 * with a life in w up to a maximum. advanceFlakes moves each of a pool's first count flakes by
 * gravity times the step and fades its life, and hands a flake whose life reaches zero to a
 * rebirth callback before it drifts.
 */
#include "SnowFlakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SnowFlakes, FlakesAreBornInTheBoxWithALifeUpToTheMaximum) {
    const CPoint origin1(-10, 100, -10, 1);
    const CPoint origin2(10, 100, 10, 1);
    for (int n = 0; n < 500; ++n) {
        const CPoint flake = bornFlake(origin1, origin2, 1.0f);
        EXPECT_GE(flake.x, -10);
        EXPECT_LE(flake.x, 10);
        EXPECT_FLOAT_EQ(flake.y, 100);
        EXPECT_GE(flake.z, -10);
        EXPECT_LE(flake.z, 10);
        EXPECT_GE(flake.w, 0);
        EXPECT_LE(flake.w, 1);
    }
}

// The second corner lies below and left of the first, yet x stays within 5 to 9 and y within 0 to
// 4, so the box grows from the first corner by the size of the difference, 4 each way.
TEST(SnowFlakes, AReversedBoxStillGrowsUpFromTheFirstCorner) {
    const CPoint origin1(5, 0, 0, 1);
    const CPoint origin2(1, -4, 0, 1);
    for (int n = 0; n < 200; ++n) {
        const CPoint flake = bornFlake(origin1, origin2, 3.0f);
        EXPECT_GE(flake.x, 5);
        EXPECT_LE(flake.x, 9);
        EXPECT_GE(flake.y, 0);
        EXPECT_LE(flake.y, 4);
        EXPECT_LE(flake.w, 3);
    }
}

struct AdvanceCase {
    const char* what;
    CPoint flake;
    float dt;
    CPoint expected;
    bool reborn;
};

TEST(SnowFlakes, EachStepFadesRebirthsAndDrifts) {
    const CPoint gravity(1, -2, 0.5f, 7);  // gravity's w plays no part
    const CPoint newborn(0, 50, 0, 0.8f);
    // With fade 0.1, 0.2 - 0.1 x 2 reaches exactly 0, so the flake becomes the newborn and only
    // then drifts by gravity x dt to (2, 46, 1), keeping the newborn's life of 0.8.
    const AdvanceCase cases[] = {
        {"fades and falls", CPoint(1, 10, 2, 0.5f), 2, CPoint(3, 6, 3, 0.3f), false},
        {"life used up exactly: reborn, then drifts", CPoint(1, 10, 2, 0.2f), 2, CPoint(2, 46, 1, 0.8f), true},
        {"no time, no change", CPoint(1, 10, 2, 0.5f), 0, CPoint(1, 10, 2, 0.5f), false},
        {"time going back: grows and rises", CPoint(1, 10, 2, 0.5f), -1, CPoint(0, 12, 1.5f, 0.6f), false},
    };
    for (const AdvanceCase& c : cases) {
        std::vector<CPoint> pool = {c.flake};
        bool reborn = false;
        advanceFlakes(pool, 1, c.dt, 0.1f, gravity, [&](CPoint& flake) {
            reborn = true;
            flake = newborn;
        });
        EXPECT_EQ(reborn, c.reborn) << c.what;
        EXPECT_FLOAT_EQ(pool[0].x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(pool[0].y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(pool[0].z, c.expected.z) << c.what;
        EXPECT_NEAR(pool[0].w, c.expected.w, 1e-6) << c.what;
    }
}

TEST(SnowFlakes, OnlyTheFirstCountFlakesAgeAndTheCountNeverPassesThePool) {
    std::vector<CPoint> pool(3, CPoint(0, 0, 0, 1));
    advanceFlakes(pool, 2, 1, 0.5f, CPoint(0, -1, 0, 1), [](CPoint&) {});
    EXPECT_FLOAT_EQ(pool[0].w, 0.5f);
    EXPECT_FLOAT_EQ(pool[1].y, -1);
    EXPECT_FLOAT_EQ(pool[2].w, 1);
    EXPECT_FLOAT_EQ(pool[2].y, 0);

    // A count past the pool's size is cut to the pool, so this time the third flake ages too.
    advanceFlakes(pool, 1000, 1, 0.5f, CPoint(0, -1, 0, 1), [](CPoint&) {});
    EXPECT_FLOAT_EQ(pool[2].w, 0.5f);
}

}  // namespace
