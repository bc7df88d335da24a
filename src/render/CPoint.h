#pragma once

class CMatrix;
class CTransformation;

// A homogeneous point or vector; also an RGBA colour (x red, y green, z blue, w alpha).
// Angles are in degrees.
class CPoint {
public:
    // The neutral point (0, 0, 0, 1).
    CPoint();
    CPoint(float x, float y, float z, float w);

    // Sum, difference, scaling and cross product always give w = 1.
    CPoint operator+(const CPoint& b) const;
    CPoint operator-(const CPoint& b) const;
    CPoint operator*(float s) const;
    // Dot product of x, y, z.
    float operator*(const CPoint& b) const;
    // Cross product.
    CPoint operator^(const CPoint& b) const;
    // This point as a row vector times m, all four components.
    CPoint operator*(const CMatrix& m) const;
    // x, y, z, w for 0..3; any other index ends the program.
    float operator[](int i) const;

    // (-x, -y, -z, w).
    CPoint negate() const;
    float module() const;
    // Scales x, y, z to unit length in place unless already flagged; returns a copy.
    CPoint normalize();
    CPoint unitary();
    // Angle of the x-z projection from +z towards +x, in [0, 360).
    float longitude() const;
    // Elevation above the x-z plane, in [-90, 90].
    float latitude() const;
    // (x/w, y/w, z/w, 1); a copy when w is 1 or 0.
    CPoint homogeneus() const;
    // t's matrix times this point as a column vector.
    CPoint transform(const CTransformation& t) const;
    void escribir() const;

    float x;
    float y;
    float z;
    float w;
    // 1 once normalize() has scaled x, y, z; writing a component does not clear it.
    int normalized;
};
