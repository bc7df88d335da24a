#include "CPoint.h"

#include "CMatrix.h"
#include "CTransformation.h"
#include "MathIndex.h"

#include <cmath>
#include <cstdio>

namespace {
// The kit's own value of pi; its rounding shows in every angle it returns.
const float kitPi = 3.14159f;
const float kitTwoPi = 6.28318f;
}  // namespace

CPoint::CPoint() : CPoint(0.0f, 0.0f, 0.0f, 1.0f) {}

CPoint::CPoint(float x, float y, float z, float w) : x(x), y(y), z(z), w(w), normalized(0) {}

CPoint CPoint::operator+(const CPoint& b) const {
    return CPoint(x + b.x, y + b.y, z + b.z, 1.0f);
}

CPoint CPoint::operator-(const CPoint& b) const {
    return CPoint(x - b.x, y - b.y, z - b.z, 1.0f);
}

CPoint CPoint::operator*(float s) const {
    return CPoint(x * s, y * s, z * s, 1.0f);
}

float CPoint::operator*(const CPoint& b) const {
    return x * b.x + y * b.y + z * b.z;
}

CPoint CPoint::operator^(const CPoint& b) const {
    return CPoint(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x, 1.0f);
}

CPoint CPoint::operator*(const CMatrix& m) const {
    float result[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int column = 0; column < 4; ++column) {
        for (int i = 0; i < 4; ++i) result[column] += (*this)[i] * m.m[i * 4 + column];
    }
    return CPoint(result[0], result[1], result[2], result[3]);
}

float CPoint::operator[](int i) const {
    checkMathIndex(i, "GB:Indice de coordenada fuera de rango\n");
    const float components[4] = {x, y, z, w};
    return components[i];
}

CPoint CPoint::negate() const {
    return CPoint(-x, -y, -z, w);
}

float CPoint::module() const {
    return std::sqrt(x * x + y * y + z * z);
}

CPoint CPoint::normalize() {
    // The flag saves the square root when the same vector is normalised every frame.
    // A zero vector has no direction: it stays zero rather than turning into NaNs.
    if (!normalized) {
        const float length = module();
        if (length != 0.0f) {
            const float scale = 1.0f / length;
            x *= scale;
            y *= scale;
            z *= scale;
            normalized = 1;
        }
    }
    return *this;
}

CPoint CPoint::unitary() {
    return normalize();
}

float CPoint::longitude() const {
    // A vector with no x-z projection (along y, or zero) has no longitude; 0 lets a
    // rotation about the y axis work.
    const float projection = std::sqrt(x * x + z * z);
    if (projection == 0.0f) return 0.0f;
    float angle = std::acos(z / projection);
    if (x < 0.0f) angle = kitTwoPi - angle;
    return angle * 180.0f / kitPi;
}

float CPoint::latitude() const {
    const float length = module();
    if (length == 0.0f) return 0.0f;
    float angle = std::acos(std::sqrt(x * x + z * z) / length);
    if (y < 0.0f) angle = -angle;
    return angle * 180.0f / kitPi;
}

CPoint CPoint::homogeneus() const {
    // A direction (w = 0) has no finite point to divide down to; it stays as it is.
    if (w == 1.0f || w == 0.0f) return *this;
    return CPoint(x / w, y / w, z / w, 1.0f);
}

CPoint CPoint::transform(const CTransformation& t) const {
    return t.matrix * *this;
}

void CPoint::escribir() const {
    std::printf("%6.2f %6.2f %6.2f %6.2f\n", x, y, z, w);
}
