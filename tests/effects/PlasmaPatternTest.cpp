/*
 * Checks the plasma helpers piece by piece: the cosine table that fillPlasmaCosTable builds, how
 * plasmaShade splits a summed value into red and blue, and walkPlasmaCells. The walk hands each
 * grid cell's shade to a callback and, on a tick, moves the four running phases and two offsets in
 * PlasmaPhases. The walk tests rebuild each expected shade with redOf, from the table and the
 * phases a cell should see, so they check the phase bookkeeping rather than fixed colours.
 */
#include "PlasmaPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Worked value: index 16 is an eighth of the 128-entry period, and 30 x cos(45 degrees) is 21.2,
// which truncates to 21; index 48 gives -21.2, truncated toward zero to -21.
TEST(PlasmaCosTable, HoldsTwoPeriodsOfThirtyTimesCosineTruncated) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    const struct {
        int index;
        int value;
    } cases[] = {{0, 30}, {16, 21}, {32, 0}, {48, -21}, {64, -30}, {96, 0}, {128, 30}, {192, -30}};
    for (const auto& c : cases) EXPECT_EQ(cosTable[c.index], c.value) << "index " << c.index;
    for (int i = 0; i < plasmaTableSize; ++i) {
        EXPECT_LE(cosTable[i], 30);
        EXPECT_GE(cosTable[i], -30);
        // Each entry equals the one 128 further on, wrapping at the table's end, so the table
        // holds whole periods.
        EXPECT_EQ(cosTable[i], cosTable[(i + 128) % plasmaTableSize]) << "period of 128 at " << i;
    }
}

TEST(PlasmaShade, ReadsTheLowBitsAsRedAndTheNextFourAsBlue) {
    // Red is the low four bits over 16, and blue is the next four bits, left in place, over 96.
    // For example 120 is 0111 1000, so red is 8 / 16 = 0.5 and blue is 112 / 96. Higher bits
    // change nothing: -1 shades like 255.
    const struct {
        int s;
        float red;
        float blue;
    } cases[] = {
        {120, 0.5f, 112 / 96.0f},  // all phases at 0
        {0, 0, 0},
        {15, 0.9375f, 0},
        {240, 0, 2.5f},
        {-1, 0.9375f, 2.5f},        // two's complement: every bit set
        {-120, 0.5f, 128 / 96.0f},  // ...10001000
    };
    for (const auto& c : cases) {
        const PlasmaShade shade = plasmaShade(c.s);
        EXPECT_FLOAT_EQ(shade.red, c.red) << "s = " << c.s;
        EXPECT_FLOAT_EQ(shade.blue, c.blue) << "s = " << c.s;
    }
}

struct Cell {
    unsigned column;
    unsigned row;
    float red;
    float blue;
};

// Runs the walk and keeps every cell the callback receives, in the order it receives them, so
// tests can check both the order and the shades.
std::vector<Cell> walk(const int* cosTable, PlasmaPhases& phases, unsigned numX, unsigned numY, bool tick) {
    std::vector<Cell> cells;
    walkPlasmaCells(cosTable, phases, numX, numY, tick, [&](unsigned i, unsigned j, PlasmaShade shade) {
        cells.push_back({i, j, shade.red, shade.blue});
    });
    return cells;
}

// Sum of a cell from the phases it sees, against which the walk is checked.
float redOf(const int* cosTable, int t1, int t2, int t3, int t4) {
    // Each phase is masked with & 255 before indexing, the same wrap the walk is expected to
    // apply.
    return plasmaShade(cosTable[t1 & 255] + cosTable[t2 & 255] + cosTable[t3 & 255] + cosTable[t4 & 255]).red;
}

TEST(PlasmaWalk, ATickAdvancesThePhasesCellByCellAndColumnByColumn) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    PlasmaPhases phases;
    phases.p3 = 10;
    phases.p4 = 20;
    // A tick over 2 columns of 3 rows: t1 ends at 2 x 2 = 4 and t2 at 2. t3 and t4 end one row
    // step past the last row (10 + 3, 20 + 3 x 3). The offsets move by +3 and -4 (10 to 13, 20 to
    // 16).
    const std::vector<Cell> cells = walk(cosTable, phases, 2, 3, true);

    ASSERT_EQ(cells.size(), 6u);
    for (unsigned n = 0; n < cells.size(); ++n) {
        const unsigned i = n / 3, j = n % 3;
        EXPECT_EQ(cells[n].column, i);
        EXPECT_EQ(cells[n].row, j);
        // Column i starts from t1 = 2i, t2 = i; rows step t3 by 1 and t4 by 3 from p3, p4.
        EXPECT_FLOAT_EQ(cells[n].red, redOf(cosTable, 2 * i, i, 10 + j, 20 + 3 * j)) << "cell " << n;
    }
    EXPECT_EQ(phases.t1, 4);
    EXPECT_EQ(phases.t2, 2);
    EXPECT_EQ(phases.t3, 13);
    EXPECT_EQ(phases.t4, 29);
    EXPECT_EQ(phases.p3, 13);
    EXPECT_EQ(phases.p4, 16);
}

TEST(PlasmaWalk, BetweenTicksEveryCellShowsTheSameShadeAndNoPhaseMoves) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    PlasmaPhases phases;
    phases.t1 = 5;
    phases.t2 = 9;
    phases.t3 = 40;
    phases.t4 = 77;
    phases.p3 = 1;
    phases.p4 = 2;
    // Without a tick no phase steps per cell, so the whole 3 x 4 grid gets one shade.
    const std::vector<Cell> cells = walk(cosTable, phases, 3, 4, false);
    ASSERT_EQ(cells.size(), 12u);
    for (const Cell& cell : cells) {
        EXPECT_FLOAT_EQ(cell.red, redOf(cosTable, 5, 9, 40, 77));
    }
    EXPECT_EQ(phases.t1, 5);
    EXPECT_EQ(phases.t3, 40);
    EXPECT_EQ(phases.p3, 1);
    EXPECT_EQ(phases.p4, 2);
}

TEST(PlasmaWalk, AllPhasesAtZeroGiveHalfRedAndMoreThanFullBlue) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    PlasmaPhases phases;
    // Default PlasmaPhases are all zero, so each cell sums four table entries of 30 into 120,
    // whose shade puts blue above 1.
    const std::vector<Cell> cells = walk(cosTable, phases, 2, 2, false);
    ASSERT_EQ(cells.size(), 4u);
    for (const Cell& cell : cells) {
        EXPECT_FLOAT_EQ(cell.red, 0.5f);
        EXPECT_FLOAT_EQ(cell.blue, 112 / 96.0f);
    }
}

TEST(PlasmaWalk, PhasesWrapModulo256) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    PlasmaPhases phases;
    phases.t1 = 255;
    phases.t4 = 254;
    phases.p4 = 2;
    phases.p3 = 254;
    // t1 = 255 steps by 2 to 257, which is kept as 1; p4 = 2 minus 4 is -2, kept as 254.
    walk(cosTable, phases, 1, 1, true);
    EXPECT_EQ(phases.t1, 1);
    EXPECT_EQ(phases.t4, 5);    // reset to p4 = 2, then + 3
    EXPECT_EQ(phases.p3, 1);    // 254 + 3
    EXPECT_EQ(phases.p4, 254);  // 2 - 4
}

TEST(PlasmaWalk, AnEmptyGridStillMovesTheOffsetsOnATick) {
    int cosTable[plasmaTableSize];
    fillPlasmaCosTable(cosTable);
    PlasmaPhases phases;
    // With no columns nothing is drawn and t1 never steps, but the offsets still move by +3 and -4
    // (0 - 4 wraps to 252).
    EXPECT_TRUE(walk(cosTable, phases, 0, 5, true).empty());
    EXPECT_EQ(phases.p3, 3);
    EXPECT_EQ(phases.p4, 252);
    EXPECT_EQ(phases.t1, 0);
}

}  // namespace
