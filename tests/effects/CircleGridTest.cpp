/*
 * Tests the two CircleGrid layouts through forEachCentre. centresOf collects the centres in the
 * order they are visited.
 */
#include "CircleGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Centre {
    float x;
    float y;
};

std::vector<Centre> centresOf(const CircleGrid& grid) {
    std::vector<Centre> centres;
    grid.forEachCentre([&](float x, float y) { centres.push_back({x, y}); });
    return centres;
}

// Index i * 10 + j shows that columns are the outer loop and rows the inner one. Even rows start
// one diameter, 0.2, to the right of odd rows.
TEST(CircleGrid, FlatGridStaggersEvenRowsByOneDiameter) {
    const std::vector<Centre> centres = centresOf(flatCircleGrid(0.1f, 10, 10));
    ASSERT_EQ(centres.size(), 100u);
    for (unsigned i = 0; i < 10; ++i) {
        for (unsigned j = 0; j < 10; ++j) {
            const Centre& c = centres[i * 10 + j];
            const float rowStart = j % 2 == 0 ? -0.7f : -0.9f;
            EXPECT_NEAR(c.x, rowStart + 0.22f * i, 1e-5) << "column " << i << " row " << j;
            EXPECT_NEAR(c.y, -0.9f + 0.22f * j, 1e-5) << "column " << i << " row " << j;
        }
    }
}

// centres[0] is column 0, row 0, shifted by two radii (40). centres[7] is column 3, row 1,
// unshifted, at y = -4980 + 5020 = 40.
TEST(CircleGrid, PlaneGridSpreadsOverTenThousandUnits) {
    const std::vector<Centre> centres = centresOf(planeCircleGrid(20, 4, 2));
    ASSERT_EQ(centres.size(), 8u);
    // start = 20 - 5000, span = 10040: columns step 2510, rows 5020.
    EXPECT_FLOAT_EQ(centres[0].x, -4980 + 40);
    EXPECT_FLOAT_EQ(centres[0].y, -4980);
    EXPECT_FLOAT_EQ(centres[1].x, -4980);
    EXPECT_FLOAT_EQ(centres[1].y, -4980 + 5020);
    EXPECT_FLOAT_EQ(centres[7].x, -4980 + 3 * 2510);
    EXPECT_FLOAT_EQ(centres[7].y, 40);
}

TEST(CircleGrid, NoColumnsOrNoRowsMeanNoCircles) {
    EXPECT_TRUE(centresOf(flatCircleGrid(0.1f, 0, 10)).empty());
    EXPECT_TRUE(centresOf(flatCircleGrid(0.1f, 10, 0)).empty());
}

}  // namespace
