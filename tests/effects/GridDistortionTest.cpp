/*
 * Tests the grid arithmetic behind the distortion resources. clampCellCount filters the cell
 * counts a script gives. GridSpacing::fixOnce records cell and texture increments from the first
 * grid that has cells. A GridShape joins the half-width, the half-height, the counts and that
 * spacing. rippleLines, polarLines, polarTurn and sineGrid fill line or point positions from the
 * shape and the time, and boundedCellGrowth limits how far cells enlarge.
 */
#include "GridDistortion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Kept in float so the expected sines match float arithmetic.
const float twoPi = 6.2831855f;

// Only values from 0 to largestKept survive. For example, 9 over 8, a negative value, or 1000 all
// become the fallback, while 0 is kept.
TEST(GridCounts, ScriptCountsOutsideTheKeptRangeBecomeTheFallback) {
    struct Case {
        int value, largestKept;
        unsigned fallback, expected;
    } cases[] = {
        // ripple
        {9, 8, 10, 10},
        {8, 8, 10, 8},
        {-1, 8, 10, 10},
        {0, 8, 10, 0},
        {1000, 8, 10, 10},
        // polar
        {98, 98, 100, 98},
        {99, 98, 100, 100},
        {-1, 98, 100, 100},
        // sine
        {78, 78, 80, 78},
        {79, 78, 80, 80},
        {-1, 78, 80, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampCellCount(c.value, c.largestKept, c.fallback), c.expected) << c.value;
    }
}

// A call with zero columns or zero rows leaves the spacing unfixed. The 5 x 4 call then sets 640/5
// = 128 and 480/4 = 120 pixels per cell. The texture steps are the used fraction of the texture
// over the count: 640/1024 = 0.625 and 480/512 = 0.9375, divided by 5 and 4.
TEST(GridCounts, SpacingIsFixedByTheFirstGridWithCells) {
    GridSpacing spacing;
    spacing.fixOnce(640, 480, 1024, 512, 0, 5);  // nothing to draw: fixes nothing
    spacing.fixOnce(640, 480, 1024, 512, 5, 0);
    EXPECT_FALSE(spacing.fixed);

    spacing.fixOnce(640, 480, 1024, 512, 5, 4);
    ASSERT_TRUE(spacing.fixed);
    EXPECT_FLOAT_EQ(spacing.quadincx, 128.0f);
    EXPECT_FLOAT_EQ(spacing.quadincy, 120.0f);
    EXPECT_FLOAT_EQ(spacing.texincx, 0.625f / 5);
    EXPECT_FLOAT_EQ(spacing.texincy, 0.9375f / 4);

    spacing.fixOnce(640, 480, 1024, 512, 8, 8);  // a later resource with other counts
    EXPECT_FLOAT_EQ(spacing.quadincx, 128.0f);
    EXPECT_FLOAT_EQ(spacing.quadincy, 120.0f);
}

// Builds a spacing fixed for a 1024 x 512 capture texture.
GridSpacing spacingFor(float width, float height, unsigned nx, unsigned ny) {
    GridSpacing spacing;
    spacing.fixOnce(width, height, 1024, 512, nx, ny);
    return spacing;
}

// The limit is extent over count, so 640/5 = 128. Growth within ±128 passes unchanged and anything
// beyond is clamped with its sign kept. For 98 cells the limit 640/98, about 6.53, caps 20. NaN
// and a zero count give 0.
TEST(GridCounts, CellsGrowBeyondTheirLinesByAtMostOneCell) {
    const struct {
        float inc, extent;
        unsigned count;
        float expected;
    } cases[] = {
        {2, 640, 5, 2},       {128, 640, 5, 128},     {129, 640, 5, 128},
        {1e30f, 640, 5, 128}, {-1e30f, 640, 5, -128}, {20, 640, 98, 640.0f / 98},
        {-3, 480, 100, -3},   {NAN, 640, 5, 0},       {50, 640, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(boundedCellGrowth(c.inc, c.extent, c.count), c.expected)
            << c.inc << " over " << c.count << " cells of " << c.extent;
    }
}

// The outer lines stay at ±320 and ±240. Inner line i moves from its regular place (128 or 96
// pixels a cell) by 20·sin(2πi/5). Texture coordinates step by 0.625/5 and 0.9375/5.
TEST(RippleLines, DefaultsAtTimeZeroSwayInnerLinesOnOneWave) {
    const GridSpacing spacing = spacingFor(640, 480, 5, 5);
    const GridShape shape{320, 240, 5, 5, spacing};
    GridLines lines;
    rippleLines(lines, shape, 0.0f, 20, 20, 1, 1);
    EXPECT_FLOAT_EQ(lines.xv[0], -320);
    EXPECT_FLOAT_EQ(lines.xv[5], 320);
    EXPECT_FLOAT_EQ(lines.yv[0], -240);
    EXPECT_FLOAT_EQ(lines.yv[5], 240);
    for (unsigned i = 1; i < 5; ++i) {
        EXPECT_NEAR(lines.xv[i], i * 128.0f - 320 + 20 * std::sin(twoPi * i / 5), 1e-3) << i;
        EXPECT_NEAR(lines.yv[i], i * 96.0f - 240 + 20 * std::sin(twoPi * i / 5), 1e-3) << i;
    }
    for (unsigned i = 0; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(lines.txv[i], i * 0.125f);
        EXPECT_FLOAT_EQ(lines.tyv[i], i * 0.1875f);
    }
}

// Each wave's phase is time times its own period: 2 × 0.5 = 1 for x and 2 × 3 = 6 for y. That is
// added to 2πi over the count.
TEST(RippleLines, WavesTravelWithTimeAtTheirOwnSpeeds) {
    const GridSpacing spacing = spacingFor(640, 480, 5, 5);
    const GridShape shape{320, 240, 5, 5, spacing};
    GridLines lines;
    rippleLines(lines, shape, 2.0f, 10, 30, 0.5f, 3.0f);
    EXPECT_NEAR(lines.xv[2], 256 - 320 + 10 * std::sin(1.0f + twoPi * 2 / 5), 1e-3);
    EXPECT_NEAR(lines.yv[3], 288 - 240 + 30 * std::sin(6.0f + twoPi * 3 / 5), 1e-3);
}

// With no amplitude the lines sit on the regular spacing, 640/8 = 80 and 480/3 = 160, whatever the
// time.
TEST(RippleLines, ZeroAmplitudeGivesTheRegularGrid) {
    const GridSpacing spacing = spacingFor(640, 480, 8, 3);
    const GridShape shape{320, 240, 8, 3, spacing};
    GridLines lines;
    rippleLines(lines, shape, 7.3f, 0, 0, 1, 1);
    for (unsigned i = 0; i <= 8; ++i) EXPECT_NEAR(lines.xv[i], i * 80.0f - 320, 1e-4) << i;
    for (unsigned j = 0; j <= 3; ++j) EXPECT_NEAR(lines.yv[j], j * 160.0f - 240, 1e-4) << j;
}

TEST(RippleLines, LaterCountsUseTheFixedSpacingButStayPinned) {
    const GridSpacing spacing = spacingFor(640, 480, 5, 5);
    const GridShape shape{320, 240, 8, 2, spacing};
    GridLines lines;
    rippleLines(lines, shape, 0, 0, 0, 1, 1);
    EXPECT_FLOAT_EQ(lines.xv[3], 3 * 128.0f - 320);
    EXPECT_FLOAT_EQ(lines.xv[8], 320);
    EXPECT_FLOAT_EQ(lines.yv[2], 240);
}

// Points left of centre come out mirrored through the origin, for example (-100, 50) to (100,
// -50). The origin itself stays at the origin at any time.
TEST(PolarTurn, HalfCircleArcTangentMirrorsPointsLeftOfCentre) {
    struct Case {
        float x, y, t, periodX, periodY, expectedX, expectedY;
    } cases[] = {
        {100, 50, 0, 1, 1, 100, 50},
        {-100, 50, 0, 1, 1, 100, -50},
        {-30, -40, 0, 1, 1, 30, 40},
        // On the centre line the angle comes from y / 0.5.
        {0, 50, 0, 1, 1, 50 * std::cos(std::atan(100.0f)), 50 * std::sin(std::atan(100.0f))},
        // A quarter turn of x's angle, none of y's.
        {100, 0, 1.5707964f, 1, 0, 0, 0},
        {0, 0, 3, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const LinePoint turned = polarTurn(c.x, c.y, c.t, c.periodX, c.periodY);
        EXPECT_NEAR(turned.x, c.expectedX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(turned.y, c.expectedY, 1e-3) << c.x << "," << c.y;
    }
}

// A band of zero turns no line, so the grid stays regular even at t = 4.2.
TEST(PolarLines, ZeroBandLeavesTheRegularGrid) {
    const GridSpacing spacing = spacingFor(640, 480, 5, 5);
    const GridShape shape{320, 240, 5, 5, spacing};
    GridLines lines;
    polarLines(lines, shape, 4.2f, 0, 1, 1);
    for (unsigned i = 0; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(lines.xv[i], i * 128.0f - 320);
        EXPECT_FLOAT_EQ(lines.yv[i], i * 96.0f - 240);
    }
}

// The outer columns at ±200 lie outside the 150-pixel band and stay put. The lines are turned in
// place, so each later line reads positions that earlier ones have already moved.
TEST(PolarLines, ColumnsInsideTheBandTurnInPlaceThenOuterLinesArePinned) {
    // Lines at x = -200, -100, 0, 100, 200 and y = -100, 0, 100; the band takes the
    // three inner columns.
    const GridSpacing spacing = spacingFor(400, 200, 4, 2);
    const GridShape shape{200, 100, 4, 2, spacing};
    GridLines lines;
    polarLines(lines, shape, 0, 150, 1, 1);
    // Column -100 meets row -100 first and is mirrored to 100 (the row to 100 with it);
    // the centre column then meets that moved row (y = 100) and leans half a pixel right.
    const float centreX = 100 * std::cos(std::atan(200.0f));
    const float expectedX[] = {-200, 100, centreX, 100, 200};
    const float expectedY[] = {-100, 0, 100};
    for (unsigned i = 0; i <= 4; ++i) EXPECT_NEAR(lines.xv[i], expectedX[i], 1e-3) << i;
    for (unsigned j = 0; j <= 2; ++j) EXPECT_NEAR(lines.yv[j], expectedY[j], 1e-3) << j;
}

// The -1 defaults mark entries sineGrid never wrote.
struct Point {
    float x = -1, y = -1;
};

// Points are stored column by column with a stride of the allocated row count plus one: 6 + 1 = 7.
// Rows stay at j·80 - 240. Inner x adds 20·cos(3t + rowY) plus a unit-amplitude sin(2t + 2πj/6).
TEST(SineGrid, RowsStayStraightAndOuterColumnsStayOnTheEdges) {
    const GridSpacing spacing = spacingFor(640, 480, 8, 6);
    const GridShape shape{320, 240, 8, 6, spacing};
    std::vector<Point> grid(9 * 7);
    const float t = 1.7f;
    sineGrid(grid.data(), 6, shape, t, 20, 2, 3);
    for (unsigned j = 0; j <= 6; ++j) {
        const float rowY = j * 80.0f - 240;
        EXPECT_FLOAT_EQ(grid[0 * 7 + j].x, -320) << j;
        EXPECT_FLOAT_EQ(grid[8 * 7 + j].x, 320) << j;
        for (unsigned i = 0; i <= 8; ++i) EXPECT_FLOAT_EQ(grid[i * 7 + j].y, rowY) << i << "," << j;
        for (unsigned i = 1; i < 8; ++i) {
            const float x = i * 80.0f - 320 + 20 * std::cos(t * 3 + rowY) + std::sin(t * 2 + twoPi * j / 6);
            EXPECT_NEAR(grid[i * 7 + j].x, x, 1e-3) << i << "," << j;
        }
    }
}

// Storage is allocated for 4 x 4 cells, giving a stride of 5. A 2 x 3 shape writes only columns 0
// to 2 and rows 0 to 3, so the rest keep y = -1.
TEST(SineGrid, SmallerCountsWriteOnlyTheirCornerOfTheAllocatedGrid) {
    const GridSpacing spacing = spacingFor(640, 480, 4, 4);
    const GridShape shape{320, 240, 2, 3, spacing};
    std::vector<Point> grid(5 * 5);
    sineGrid(grid.data(), 4, shape, 0, 20, 1, 1);
    for (unsigned i = 0; i <= 4; ++i) {
        for (unsigned j = 0; j <= 4; ++j) {
            const bool written = i <= 2 && j <= 3;
            EXPECT_EQ(grid[i * 5 + j].y != -1.0f, written) << i << "," << j;
        }
    }
    EXPECT_FLOAT_EQ(grid[2 * 5 + 1].x, 320);  // the last drawn column is pinned
}

}  // namespace
