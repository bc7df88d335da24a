/*
 * Tests CMatrix3d, a 4x4 grid of four-component points built from four CMatrix objects. The tests
 * check that a new grid is zeroed, where the constructor puts each matrix's entries, how putIn and
 * rowCol store and read points, how products with a CMatrix on either side mix whole points, that
 * assignment copies every component, that out-of-range indices exit the process, and the text
 * escribir prints. The helpers build a grid where each entry records its source matrix, row and
 * column, so a misplaced value shows up in the expected numbers.
 */
#include "CMatrix3d.h"
#include "MathExpect.h"

#include <gtest/gtest.h>

namespace {

// Four distinct matrices: element (r, c) of matrix k is 100k + 10r + c.
CMatrix3d numberedGrid() {
    CMatrix sources[4];
    for (int k = 0; k < 4; ++k) {
        // Index i is read row-major: i / 4 is the row and i % 4 the column, so index 6 of matrix 2
        // holds 200 + 10 + 2 = 212.
        for (int i = 0; i < 16; ++i) sources[k].m[i] = float(100 * k + 10 * (i / 4) + i % 4);
    }
    return CMatrix3d(sources[0], sources[1], sources[2], sources[3]);
}

CPoint storedPoint(const CMatrix3d& grid, int i, int j) {
    // Reads the four stored floats directly instead of going through rowCol, so the stored w is
    // seen as it is rather than the w of 1 that rowCol returns.
    const float* p = grid.points[i][j];
    return CPoint(p[0], p[1], p[2], p[3]);
}

CPoint scaled(const CPoint& p, float s) {
    // Scales w as well, because a product with a diagonal matrix multiplies whole points, w
    // included.
    return CPoint(p.x * s, p.y * s, p.z * s, p.w * s);
}

}  // namespace

TEST(CMatrix3d, StartsAtZero) {
    const CMatrix3d grid;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(pointNear(storedPoint(grid, i, j), CPoint(0, 0, 0, 0), 0));
    }
}

TEST(CMatrix3d, GridColumnsComeFromTheMatricesColumns) {
    const CMatrix3d grid = numberedGrid();
    // P(i, j) is column i of matrix j.
    EXPECT_TRUE(pointNear(storedPoint(grid, 0, 0), CPoint(0, 10, 20, 30), 0));
    // Column 2 of matrix 1 has entries 100 + 10r + 2 for rows r = 0..3, giving 102, 112, 122, 132.
    EXPECT_TRUE(pointNear(storedPoint(grid, 2, 1), CPoint(102, 112, 122, 132), 0));
    EXPECT_TRUE(pointNear(storedPoint(grid, 3, 3), CPoint(303, 313, 323, 333), 0));
}

TEST(CMatrix3d, PutInStoresWAndRowColReturnsWOne) {
    CMatrix3d grid;
    // putIn changes the receiver and also returns a grid holding the new point, so both grid and
    // copy are checked.
    const CMatrix3d copy = grid.putIn(1, 2, CPoint(4, 5, 6, 7));
    EXPECT_TRUE(pointNear(storedPoint(grid, 1, 2), CPoint(4, 5, 6, 7), 0));
    EXPECT_TRUE(pointNear(storedPoint(copy, 1, 2), CPoint(4, 5, 6, 7), 0));
    // rowCol gives back the stored x, y and z with w forced to 1, so the stored 7 reads as 1.
    EXPECT_TRUE(pointNear(grid.rowCol(1, 2), CPoint(4, 5, 6, 1), 0));
}

TEST(CMatrix3d, ProductsCombineWholePoints) {
    const CMatrix3d grid = numberedGrid();
    // Row-major diagonal: entry (k, k) sits at index k * 5, so diagonalRows[j * 5] is the factor
    // for index j.
    const float diagonalRows[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5};
    const CMatrix diagonal = matrixFromRows(diagonalRows);
    // identity plus a 1 at (0, 1)
    CMatrix shear;
    shear.m[1] = 1;
    // The grid acts as a 4x4 matrix of points: grid * diagonal scales its column j by d(j, j), and
    // diagonal * grid scales its row i by d(i, i).
    const CMatrix3d right = grid * diagonal;
    const CMatrix3d left = diagonal * grid;
    const CMatrix3d rightShear = grid * shear;
    const CMatrix3d leftShear = shear * grid;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const CPoint p = storedPoint(grid, i, j);
            EXPECT_TRUE(pointNear(storedPoint(right, i, j), scaled(p, diagonalRows[j * 5]), 0))
                << "P x diagonal scales grid column " << j;
            EXPECT_TRUE(pointNear(storedPoint(left, i, j), scaled(p, diagonalRows[i * 5]), 0))
                << "diagonal x P scales grid row " << i;
        }
    }
    // (P x shear)(i, 1) = P(i, 1) + P(i, 0); (shear x P)(0, j) = P(0, j) + P(1, j).
    EXPECT_TRUE(pointNear(storedPoint(rightShear, 2, 1), CPoint(2 + 102, 12 + 112, 22 + 122, 32 + 132), 0));
    // P(2, 0) is column 2 of matrix 0, that is 2, 12, 22, 32, which is added to P(2, 1) above;
    // column 0 of the product has no shear term and is unchanged.
    EXPECT_TRUE(pointNear(storedPoint(rightShear, 2, 0), storedPoint(grid, 2, 0), 0));
    // Column 0 of matrix 3 is 300, 310, 320, 330 and column 1 is 301, 311, 321, 331; row 1 of
    // shear * P has no extra term, so P(1, 3) stays as it was.
    EXPECT_TRUE(pointNear(storedPoint(leftShear, 0, 3), CPoint(300 + 301, 310 + 311, 320 + 321, 330 + 331), 0));
    EXPECT_TRUE(pointNear(storedPoint(leftShear, 1, 3), storedPoint(grid, 1, 3), 0));
}

TEST(CMatrix3d, AssignmentCopiesEveryComponent) {
    const CMatrix3d source = numberedGrid();
    CMatrix3d target;
    target = source;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(pointNear(storedPoint(target, i, j), storedPoint(source, i, j), 0));
    }
}

// Each EXPECT_EXIT runs its call in a child process and requires exit code 1 with exactly the
// given message on stderr.
TEST(CMatrix3dDeathTest, GridIndicesOutsideZeroToThreeEndTheProgram) {
    CMatrix3d grid;
    EXPECT_EXIT(grid.putIn(4, 0, CPoint()), ::testing::ExitedWithCode(1), "^GB:Indice de row fuera de rango!\n$");
    EXPECT_EXIT(grid.putIn(0, -1, CPoint()), ::testing::ExitedWithCode(1), "^GB:Indice de column fuera de rango\n$");
    EXPECT_EXIT((void)grid.rowCol(-1, 0), ::testing::ExitedWithCode(1), "^GB:Indice de row fuera de rango!\n$");
    EXPECT_EXIT((void)grid.rowCol(0, 4), ::testing::ExitedWithCode(1), "^GB:Indice de column fuera de rango\n$");
}

TEST(CMatrix3d, EscribirWalksGridColumnsWithoutAFinalNewline) {
    CMatrix3d grid;
    grid.putIn(1, 0, CPoint(1, 2, 3, 4));
    ::testing::internal::CaptureStdout();
    // Only P(1, 0) is non-zero, so its line marks where grid column 0, row 1 falls in the output.
    grid.escribir();
    const std::string zero = "  0.00   0.00   0.00   0.00 ";
    std::string expected;
    // For each grid column j the output has one newline, then, for each i, a newline followed by
    // P(i, j) as four fields of width six with two decimals and a trailing space; nothing follows
    // the last point.
    for (int j = 0; j < 4; ++j) {
        expected += "\n";
        for (int i = 0; i < 4; ++i) expected += "\n" + (i == 1 && j == 0 ? "  1.00   2.00   3.00   4.00 " : zero);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
}
