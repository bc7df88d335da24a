/*
 * Tests FireGrid, a grid of CPoint cells indexed by column then row, where x, y and z hold red,
 * green and blue and w holds alpha. rise() recomputes every row above row 0 from the row below it,
 * working upward so one call carries heat to the top. seed() lights the lowest rows from
 * std::rand, and addFuel() relights row 0 alone. Any grid with no cells must survive all three
 * steps.
 */
#include "FireGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes only the colour channels and leaves w alone, so expectRgb's alpha check still sees the
// alpha the grid set.
void setRgb(CPoint& cell, float r, float g, float b) {
    cell.x = r;
    cell.y = g;
    cell.z = b;
}

// The 1e-4 tolerance lets thirds be written as 0.6667 or 0.3333, while alpha must be exactly 1.
void expectRgb(const CPoint& cell, float r, float g, float b, const char* where) {
    EXPECT_NEAR(cell.x, r, 1e-4) << where;
    EXPECT_NEAR(cell.y, g, 1e-4) << where;
    EXPECT_NEAR(cell.z, b, 1e-4) << where;
    EXPECT_FLOAT_EQ(cell.w, 1) << where;
}

TEST(FireGrid, NewCellsAreBlackAndOpaque) {
    const FireGrid grid(4, 3);
    EXPECT_EQ(grid.columns(), 4u);
    EXPECT_EQ(grid.rows(), 3u);
    for (unsigned k = 0; k < 4; ++k)
        for (unsigned row = 0; row < 3; ++row) expectRgb(grid.at(k, row), 0, 0, 0, "new cell");
}

// The middle cell divides its three lower neighbours by four: red 3/4 = 0.75, green (1+0+1)/4 =
// 0.5. An edge cell has two neighbours and divides by three: red 2/3, green (1+0)/3 = 1/3.
TEST(FireGrid, RiseAveragesTheThreeCellsBelowAndAThirdOfTwoAtTheEdges) {
    FireGrid grid(3, 2);
    setRgb(grid.at(0, 0), 1, 1, 0);
    setRgb(grid.at(1, 0), 1, 0, 0);
    setRgb(grid.at(2, 0), 1, 1, 0);
    grid.rise();
    expectRgb(grid.at(0, 1), 0.6667f, 0.3333f, 0, "left edge");
    expectRgb(grid.at(1, 1), 0.75f, 0.5f, 0, "middle");
    expectRgb(grid.at(2, 1), 0.6667f, 0.3333f, 0, "right edge");
    expectRgb(grid.at(1, 0), 1, 0, 0, "the bottom row is fuel, not risen");
}

// Row 2 reads row 1 after this same rise has updated it. For example, the left cell is (2/3 +
// 3/4)/3, about 0.472, and the middle is (2/3 + 3/4 + 2/3)/4, about 0.521.
TEST(FireGrid, FuelClimbsThroughEveryRowInOneRise) {
    FireGrid grid(3, 3);
    for (unsigned k = 0; k < 3; ++k) setRgb(grid.at(k, 0), 1, 1, 1);
    grid.rise();
    // Row 1: 2/3, 3/4, 2/3; row 2 from row 1 in the same step.
    expectRgb(grid.at(0, 2), (2 / 3.0f + 0.75f) / 3, (2 / 3.0f + 0.75f) / 3, (2 / 3.0f + 0.75f) / 3, "row 2 left");
    const float middle = (2 / 3.0f + 0.75f + 2 / 3.0f) / 4;
    expectRgb(grid.at(1, 2), middle, middle, middle, "row 2 middle");
}

// A lone cell has only the cell below it and still divides by three, so 0.9 becomes 0.3 in row 1
// and then 0.1 in row 2.
TEST(FireGrid, ASingleColumnHasNoNeighboursAndCoolsByAThirdPerRow) {
    FireGrid grid(1, 3);
    setRgb(grid.at(0, 0), 0.9f, 0.9f, 0);
    grid.rise();
    expectRgb(grid.at(0, 1), 0.3f, 0.3f, 0, "row 1");
    expectRgb(grid.at(0, 2), 0.1f, 0.1f, 0, "row 2");
}

// Fixing the rand seed makes the run repeatable. Two base rows over 20 columns must give 40 lit
// cells, and rows 2 to 4 stay black.
TEST(FireGrid, SeedingLightsOnlyTheBaseRowsWithFireColours) {
    std::srand(11);
    FireGrid grid(20, 5);
    grid.seed(2);
    int lit = 0;
    for (unsigned k = 0; k < 20; ++k) {
        for (unsigned row = 0; row < 5; ++row) {
            const CPoint& cell = grid.at(k, row);
            if (row >= 2) {
                expectRgb(cell, 0, 0, 0, "above the base");
                continue;
            }
            const bool white = cell.x == 1 && cell.y == 1 && cell.z == 1;
            const bool yellow = cell.x == 1 && cell.y == 1 && cell.z == 0;
            const bool red = cell.x == 1 && cell.y == 0 && cell.z == 0;
            EXPECT_TRUE(white || yellow || red) << "column " << k << " row " << row;
            lit += white || yellow || red;
        }
    }
    EXPECT_EQ(lit, 40);
}

// Reseeding with 5 replays the draws seed() made, one per cell, rows inner. pick is 0 to 2, or 3
// only when rand returns RAND_MAX. Pick 0 gives white, 1 gives yellow, and 2 or 3 give red.
TEST(FireGrid, SeedingDrawsOneNumberPerCellColumnsOuter) {
    std::srand(5);
    FireGrid grid(3, 2);
    grid.seed(2);
    std::srand(5);
    for (unsigned k = 0; k < 3; ++k) {
        for (unsigned row = 0; row < 2; ++row) {
            const int pick = static_cast<int>(3 * (std::rand() / static_cast<float>(RAND_MAX)));
            const CPoint& cell = grid.at(k, row);
            EXPECT_FLOAT_EQ(cell.y, pick <= 1 ? 1 : 0) << "column " << k << " row " << row;
            EXPECT_FLOAT_EQ(cell.z, pick == 0 ? 1 : 0) << "column " << k << " row " << row;
        }
    }
}

// Asking for 50 base rows on a two-row grid lights just those two rows, each with red at 1.
TEST(FireGrid, MoreBaseRowsThanTheGridHasSeedOnlyTheGrid) {
    FireGrid grid(2, 2);
    grid.seed(50);  // would write past the grid if not bounded
    for (unsigned k = 0; k < 2; ++k)
        for (unsigned row = 0; row < 2; ++row) EXPECT_FLOAT_EQ(grid.at(k, row).x, 1);
}

// Fuel has red 1 and blue 0, with green left free, so each cell is yellow or red. Row 1 stays
// untouched.
TEST(FireGrid, FuelIsYellowOrRedInTheBottomRowOnly) {
    FireGrid grid(30, 2);
    grid.addFuel();
    for (unsigned k = 0; k < 30; ++k) {
        const CPoint& bottom = grid.at(k, 0);
        EXPECT_FLOAT_EQ(bottom.x, 1) << "column " << k;
        EXPECT_FLOAT_EQ(bottom.z, 0) << "column " << k;
        expectRgb(grid.at(k, 1), 0, 0, 0, "row 1 gets no fuel");
    }
}

TEST(FireGrid, AnEmptyGridIgnoresEveryStep) {
    // Each shape is copied into a mutable grid because the list elements are const. The grids are
    // the default, zero columns and zero rows.
    for (const FireGrid& shape : {FireGrid(), FireGrid(0, 4), FireGrid(4, 0)}) {
        FireGrid grid = shape;
        grid.seed(3);
        grid.addFuel();
        grid.rise();
        EXPECT_EQ(grid.columns() * grid.rows(), 0u);
    }
}

}  // namespace
