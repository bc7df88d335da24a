#pragma once
#include "CPoint.h"

class CMatrix3d;

// A 4x4 float matrix, row-major: element (r, c) is m[r * 4 + c]. Points are column
// vectors and a translation sits in column 3. OpenGL stores by columns, so whoever
// hands a CMatrix to OpenGL transposes it.
class CMatrix {
public:
    // The identity.
    CMatrix();
    // The four points become the columns, all four components each.
    CMatrix(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d);

    void identity();
    // Row or column outside 0..3 ends the program.
    CPoint row(int r) const;
    CPoint column(int c) const;

    CMatrix operator*(const CMatrix& b) const;
    // This matrix times p as a column vector, all four components.
    CPoint operator*(const CPoint& p) const;
    CMatrix operator*(float s) const;
    // The transpose; the inverse only of a pure rotation.
    CMatrix operator!() const;
    CMatrix3d operator*(const CMatrix3d& grid) const;
    void escribir() const;

    float m[16];
};
