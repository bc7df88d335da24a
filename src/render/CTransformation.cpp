/*
 * Builds a 4 x 4 transformation in `matrix`, stored row-major with the translation in m[3], m[7]
 * and m[11]. Each builder fills a fresh default CMatrix (the identity) and post-multiplies it onto
 * `matrix`. Scale and the axis rotation chain simpler builders between a move to the centre and a
 * move back. The quaternion builders write into `matrix` directly.
 */
#include "CTransformation.h"

#include <cmath>

namespace {

const float kitPi = 3.14159f;

// Cosine and sine of an angle in degrees, in single precision with the kit's pi.
void cosSin(float angle, float& cosine, float& sine) {
    // Degrees to radians: an angle of 90 gives 90 * kitPi / 180, about 1.5708.
    const float radians = angle * kitPi / 180.0f;
    cosine = std::cos(radians);
    sine = std::sin(radians);
}

// Copies the 16 values in reading order, so each group of four becomes one row of the matrix.
CMatrix fromRows(const float rows[16]) {
    CMatrix result;
    for (int i = 0; i < 16; ++i) result.m[i] = rows[i];
    return result;
}

}  // namespace

CTransformation::CTransformation() = default;

void CTransformation::postMultiply(const CMatrix& x) {
    // x goes on the right, so it acts on a point before everything accumulated so far.
    matrix = matrix * x;
}

void CTransformation::translate(const CPoint& t) {
    CMatrix x;
    x.m[3] = t.x;
    x.m[7] = t.y;
    x.m[11] = t.z;
    postMultiply(x);
}

void CTransformation::translate(float x, float y, float z, float w) {
    translate(CPoint(x, y, z, w));
}

void CTransformation::scale(float sx, float sy, float sz, const CPoint& centre) {
    // Read bottom up, a point is moved by -centre, scaled, then moved back. With centre (1, 0, 0)
    // and sx = 2, the point (2, 0, 0) goes to (1, 0, 0), then (2, 0, 0), then (3, 0, 0).
    translate(centre);
    CMatrix diagonal;
    diagonal.m[0] = sx;
    diagonal.m[5] = sy;
    diagonal.m[10] = sz;
    postMultiply(diagonal);
    translate(centre.negate());
}

void CTransformation::rotateX(float angle) {
    float c, s;
    cosSin(angle, c, s);
    const float rows[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1};
    postMultiply(fromRows(rows));
}

void CTransformation::rotateY(float angle) {
    float c, s;
    cosSin(angle, c, s);
    const float rows[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1};
    postMultiply(fromRows(rows));
}

void CTransformation::rotateZ(float angle) {
    float c, s;
    cosSin(angle, c, s);
    const float rows[16] = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    postMultiply(fromRows(rows));
}

void CTransformation::rotate(const CPoint& u, const CPoint& v, const CPoint& w) {
    CMatrix basis = !CMatrix(u, v, w, CPoint(0, 0, 0, 1));
    // The points' own w components land in column 3 after the transpose.
    basis.m[3] = 0.0f;
    basis.m[7] = 0.0f;
    basis.m[11] = 0.0f;
    postMultiply(basis);
}

void CTransformation::rotate(float angle, const CPoint& axis, const CPoint& centre) {
    // Turn the axis onto +z, rotate about z, turn it back.
    const float lat = axis.latitude();
    const float lon = axis.longitude();
    // A point meets these steps in reverse order: the move by -centre comes first and the move
    // back by centre comes last.
    translate(centre);
    rotateY(lon);
    rotateX(-lat);
    rotateZ(angle);
    rotateX(lat);
    rotateY(-lon);
    translate(centre.negate());
}

void CTransformation::rotateQuaternion(float x, float y, float z, float w) {
    float* m = matrix.m;
    m[0] = w * w + x * x - y * y - z * z;
    m[1] = 2 * (x * y - w * z);
    m[2] = 2 * (x * z + w * y);
    m[4] = 2 * (x * y + w * z);
    m[5] = w * w - x * x + y * y - z * z;
    m[6] = 2 * (y * z - w * x);
    m[8] = 2 * (x * z - w * y);
    m[9] = 2 * (y * z + w * x);
    m[10] = w * w - x * x - y * y + z * z;
}

void CTransformation::rotateQuaternion(const CPoint& q) {
    rotateQuaternion(q.x, q.y, q.z, q.w);
}
