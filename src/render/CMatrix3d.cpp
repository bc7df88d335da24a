/*
 * Implements the grid of points and its products with CMatrix. A matrix on the right mixes grid
 * columns and one on the left mixes grid rows, each treating a point's four components like one
 * entry of an ordinary matrix product. Each product accumulates with += into a fresh grid whose
 * components all start at 0.
 */
#include "CMatrix3d.h"

#include "MathIndex.h"

#include <cstdio>

namespace {

void checkGridIndices(int i, int j) {
    checkMathIndex(i, "GB:Indice de row fuera de rango!\n");
    checkMathIndex(j, "GB:Indice de column fuera de rango\n");
}

}  // namespace

// points{} sets all 64 floats to 0, which the products' += accumulation relies on.
CMatrix3d::CMatrix3d() : points{} {}

CMatrix3d::CMatrix3d(const CMatrix& m0, const CMatrix& m1, const CMatrix& m2, const CMatrix& m3) : CMatrix3d() {
    const CMatrix* columns[4] = {&m0, &m1, &m2, &m3};
    for (int j = 0; j < 4; ++j) {
        // P(i, j) takes column i of matrix j.
        for (int i = 0; i < 4; ++i) putIn(i, j, columns[j]->column(i));
    }
}

CMatrix3d CMatrix3d::putIn(int i, int j, const CPoint& p) {
    checkGridIndices(i, j);
    for (int k = 0; k < 4; ++k) points[i][j][k] = p[k];
    // Returns a copy of the whole grid, not a reference, so chained calls change only the copy.
    return *this;
}

CPoint CMatrix3d::rowCol(int i, int j) const {
    checkGridIndices(i, j);
    const float* point = points[i][j];
    return CPoint(point[0], point[1], point[2], 1.0f);
}

CMatrix3d CMatrix3d::operator*(const CMatrix& matrix) const {
    CMatrix3d product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int l = 0; l < 4; ++l) {
                // P'(i, j) = sum over l of P(i, l) * M(l, j), done for each of the four
                // components.
                const float factor = matrix.m[l * 4 + j];
                for (int k = 0; k < 4; ++k) product.points[i][j][k] += points[i][l][k] * factor;
            }
        }
    }
    return product;
}

CMatrix3d CMatrix::operator*(const CMatrix3d& grid) const {
    CMatrix3d product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int l = 0; l < 4; ++l) {
                // P'(i, j) = sum over l of M(i, l) * P(l, j), so the matrix mixes the grid's rows.
                const float factor = m[i * 4 + l];
                for (int k = 0; k < 4; ++k) product.points[i][j][k] += factor * grid.points[l][j][k];
            }
        }
    }
    return product;
}

void CMatrix3d::escribir() const {
    // Printed by grid column: each j block lists P(0, j) to P(3, j).
    for (int j = 0; j < 4; ++j) {
        std::printf("\n");
        for (int i = 0; i < 4; ++i) {
            std::printf("\n");
            for (int k = 0; k < 4; ++k) std::printf("%6.2f ", points[i][j][k]);
        }
    }
}
