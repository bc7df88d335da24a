/*
 * Tests CMatrix, a 4x4 float matrix stored row-major in m. The tests cover the identity default
 * and reset, construction from four points as columns, row and column access, products with
 * matrices and points, scaling, transposition through operator!, assignment, the exit on
 * out-of-range indices, and escribir's output. Expected values come from matrixFromRows, which
 * takes sixteen values in row order.
 */
#include "CMatrix.h"
#include "MathExpect.h"

#include <gtest/gtest.h>

namespace {

// Rows read 1..4, 5..8, 9..12 and 13..16.
const float counting[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

TEST(CMatrix, StartsAsTheIdentityAndResetsToIt) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(matrixNear(CMatrix(), matrixFromRows(identity), 0));
    CMatrix m = matrixFromRows(counting);
    m.identity();
    EXPECT_TRUE(matrixNear(m, matrixFromRows(identity), 0));
}

TEST(CMatrix, PointsBecomeColumnsWithTheirW) {
    const CPoint a(1, 2, 3, 4), b(5, 6, 7, 8), c(9, 10, 11, 12), d(13, 14, 15, 16);
    const CMatrix m(a, b, c, d);
    EXPECT_TRUE(pointNear(m.row(0), CPoint(a.x, b.x, c.x, d.x), 0));
    EXPECT_TRUE(pointNear(m.row(3), CPoint(a.w, b.w, c.w, d.w), 0));
    EXPECT_TRUE(pointNear(m.column(1), b, 0));
    EXPECT_TRUE(pointNear(m.column(3), d, 0));
    // Row-major storage puts element (r, c) at r * 4 + c, here index 6.
    EXPECT_EQ(m.m[1 * 4 + 2], c.y) << "element (1, 2) is the second component of the third point";
}

TEST(CMatrix, ProductsFollowRowTimesColumn) {
    const CMatrix a = matrixFromRows(counting);
    const float bRows[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    const CMatrix b = matrixFromRows(bRows);
    // a x b: column 0 of the result is a's column 1 plus a's column 3, column 1 is a's
    // column 0, column 2 is twice a's column 2, column 3 is a's column 3.
    const float abRows[16] = {6, 1, 6, 4, 14, 5, 14, 8, 22, 9, 22, 12, 30, 13, 30, 16};
    // b's column 0 has ones in rows 1 and 3, so row 0 of a * b starts with 2 + 4 = 6.
    EXPECT_TRUE(matrixNear(a * b, matrixFromRows(abRows), 0));
    const float baRows[16] = {5, 6, 7, 8, 1, 2, 3, 4, 18, 20, 22, 24, 14, 16, 18, 20};
    // Row 0 of b picks a's row 1 (5..8), row 1 picks row 0, row 2 doubles row 2 (18..24), and row
    // 3 adds rows 0 and 3 (14..20).
    EXPECT_TRUE(matrixNear(b * a, matrixFromRows(baRows), 0));
}

TEST(CMatrix, MatrixTimesPointUsesAllFourComponents) {
    const CMatrix m = matrixFromRows(counting);
    CPoint p(1, 0, 2, 3);
    p.normalized = 1;
    // p is used as a column vector of all four components, so row 0 gives 1*1 + 2*0 + 3*2 + 4*3 =
    // 19; the flag set on p is cleared in the product.
    const CPoint product = m * p;
    EXPECT_TRUE(pointNear(product, CPoint(19, 43, 67, 91), 0));
    EXPECT_EQ(product.normalized, 0);
}

TEST(CMatrix, ScalingTransposeAndAssignment) {
    const CMatrix m = matrixFromRows(counting);
    const CMatrix doubled = m * 2.0f;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(doubled.m[i], 2 * counting[i]);
    // operator! returns the transpose, so each row r of the result equals column r of m.
    const CMatrix transposed = !m;
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(pointNear(transposed.row(r), m.column(r), 0));
    }
    CMatrix target;
    target = m;
    EXPECT_TRUE(matrixNear(target, m, 0));
}

TEST(CMatrixDeathTest, RowAndColumnOutsideZeroToThreeEndTheProgram) {
    const CMatrix m;
    // Both 4 and -1 are rejected, for row and for column alike.
    for (int index : {4, -1}) {
        EXPECT_EXIT((void)m.row(index), ::testing::ExitedWithCode(1), "^GB:Indice de row fuera de rango!\n$")
            << "row " << index;
        EXPECT_EXIT((void)m.column(index), ::testing::ExitedWithCode(1), "^GB:Indice de column fuera de rango\n$")
            << "column " << index;
    }
}

TEST(CMatrix, EscribirPrintsRowsAfterNewlines) {
    ::testing::internal::CaptureStdout();
    CMatrix().escribir();
    // Unlike CMatrix3d's output, a newline follows the last row.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\n  1.00   0.00   0.00   0.00 "
              "\n  0.00   1.00   0.00   0.00 "
              "\n  0.00   0.00   1.00   0.00 "
              "\n  0.00   0.00   0.00   1.00 \n");
}
