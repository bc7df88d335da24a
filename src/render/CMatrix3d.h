#pragma once
#include "CMatrix.h"

// A 4x4 grid of points P(i, j), grid row i and grid column j, with products by a CMatrix
// on either side acting on whole points. All components start at 0.
class CMatrix3d {
public:
    CMatrix3d();
    // Grid column j comes from matrix j: P(i, j) is column i of that matrix.
    CMatrix3d(const CMatrix& m0, const CMatrix& m1, const CMatrix& m2, const CMatrix& m3);

    // Stores all four components; returns a copy of the grid. Indices outside 0..3 end
    // the program like CMatrix::row and column do.
    CMatrix3d putIn(int i, int j, const CPoint& p);
    // The stored point with w replaced by 1.
    CPoint rowCol(int i, int j) const;
    CMatrix3d operator*(const CMatrix& matrix) const;
    void escribir() const;

    // points[i][j][k]: component k of P(i, j).
    float points[4][4][4];
};
