/*
 * Implements the row-major 4x4 matrix: products with a matrix, a column vector and a scalar, the
 * transpose, row and column extraction, and a printout. Each operation returns a new matrix or
 * point and leaves its operands unchanged. Row, column and component indices are checked by
 * checkMathIndex.
 */
#include "CMatrix.h"

#include "MathIndex.h"

#include <cstdio>

CMatrix::CMatrix() {
    identity();
}

CMatrix::CMatrix(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d) {
    const CPoint* columns[4] = {&a, &b, &c, &d};
    for (int r = 0; r < 4; ++r) {
        // Argument `col` fills column col, so CMatrix(xAxis, yAxis, zAxis, (tx, ty, tz, 1)) puts
        // the translation in column 3.
        for (int col = 0; col < 4; ++col) m[r * 4 + col] = (*columns[col])[r];
    }
}

void CMatrix::identity() {
    // i % 5 == 0 selects 0, 5, 10 and 15, the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

CPoint CMatrix::row(int r) const {
    checkMathIndex(r, "GB:Indice de row fuera de rango!\n");
    return CPoint(m[r * 4], m[r * 4 + 1], m[r * 4 + 2], m[r * 4 + 3]);
}

CPoint CMatrix::column(int c) const {
    checkMathIndex(c, "GB:Indice de column fuera de rango\n");
    return CPoint(m[c], m[4 + c], m[8 + c], m[12 + c]);
}

CMatrix CMatrix::operator*(const CMatrix& b) const {
    CMatrix product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            // Entry (i, j) is row i of this matrix times column j of b, so (A * B) * p applies B
            // to p first.
            for (int k = 0; k < 4; ++k) sum += m[i * 4 + k] * b.m[k * 4 + j];
            product.m[i * 4 + j] = sum;
        }
    }
    return product;
}

CPoint CMatrix::operator*(const CPoint& p) const {
    float result[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int r = 0; r < 4; ++r) {
        // w takes part like the other components, and no division by w follows.
        for (int c = 0; c < 4; ++c) result[r] += m[r * 4 + c] * p[c];
    }
    return CPoint(result[0], result[1], result[2], result[3]);
}

CMatrix CMatrix::operator*(float s) const {
    CMatrix scaled;
    for (int i = 0; i < 16; ++i) scaled.m[i] = m[i] * s;
    return scaled;
}

CMatrix CMatrix::operator!() const {
    CMatrix transposed;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) transposed.m[c * 4 + r] = m[r * 4 + c];
    }
    return transposed;
}

void CMatrix::escribir() const {
    for (int r = 0; r < 4; ++r) {
        std::printf("\n");
        // Each row is preceded by a newline.
        for (int c = 0; c < 4; ++c) std::printf("%6.2f ", m[r * 4 + c]);
    }
    std::printf("\n");
}
