#pragma once
#include "CMatrix.h"

// Accumulates transformations like the fixed-function matrix stack: every builder
// post-multiplies, so the last one called is the first applied to a point. Angles are
// in degrees.
class CTransformation {
public:
    // Starts as the identity.
    CTransformation();

    // t.w is ignored.
    void translate(const CPoint& t);
    void translate(float x, float y, float z, float w);
    // Scaling about the point `centre`.
    void scale(float sx, float sy, float sz, const CPoint& centre);
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    // Change of basis: u, v, w become the rows of the rotation.
    void rotate(const CPoint& u, const CPoint& v, const CPoint& w);
    // Right-handed rotation about the line through `centre` along `axis`.
    void rotate(float angle, const CPoint& axis, const CPoint& centre);
    // Overwrites the upper-left 3x3 with the rotation of the quaternion (w scalar),
    // which is not normalised first; row 3 and column 3 stay as they were.
    void rotateQuaternion(float x, float y, float z, float w);
    void rotateQuaternion(const CPoint& q);

    CMatrix matrix;

private:
    void postMultiply(const CMatrix& x);
};
