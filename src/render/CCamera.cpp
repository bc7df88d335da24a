/*
 * Keeps a perspective camera as a position, a look vector and up and right vectors, and loads them
 * into OpenGL's projection matrix. The setters change the fields directly, and several clear
 * valid, so that toOGL calls recalc to rebuild right from dir and up before loading. The movement
 * helpers shift pos along dir, right and up scaled by the raw lengths of those vectors.
 */
#include "CCamera.h"

#include "CTransformation.h"

#include <GL/gl.h>
#include <GL/glu.h>

CCamera::CCamera()
    : pos(0, 0, 0, 1),
      dir(0, 0, -1, 1),
      up(0, 1, 0, 1),
      right(1, 0, 0, 1),
      fov(45.0f),
      zNear(1.0f),
      zFar(60.0f),
      aspect(1.3f),
      valid(1) {
    recalc();
}

void CCamera::recalc() {
    // The cross product is not normalised, so right's length is |dir|·|up|·sin of the angle
    // between them.
    right = dir ^ up;
    valid = 1;
}

void CCamera::Place(const CPoint& position, const CPoint& look, const CPoint& upVector) {
    pos = position;
    dir = look - position;
    up = upVector;
    right = dir ^ up;
    valid = 1;
}

void CCamera::SetLook(float x, float y, float z) {
    dir = CPoint(x, y, z, 1) - pos;
    valid = 0;
}

void CCamera::SetPos(float x, float y, float z) {
    const float dx = x - pos.x;
    const float dy = y - pos.y;
    const float dz = z - pos.z;
    // With the default axes at the origin, SetPos(0, 0, 5) calls MoveForward(5), and pos + dir *
    // -5 puts pos at (0, 0, 5).
    StrafeRight(dx);
    MoveUpward(dy);
    MoveForward(dz);
    valid = 0;
}

void CCamera::SetPos(const CPoint& p) {
    SetPos(p.x, p.y, p.z);
}

void CCamera::MoveForward(float distance) {
    pos = pos + dir * (-distance);
}

void CCamera::StrafeRight(float distance) {
    pos = pos + right * distance;
}

void CCamera::MoveUpward(float distance) {
    pos = pos + up * distance;
}

void CCamera::rotateX(float angle) {
    CTransformation rotation;
    rotation.rotateX(angle);
    dir = dir.transform(rotation);
    // up is rebuilt from right and the rotated dir and then normalised, so it stays perpendicular
    // to both.
    up = (right ^ dir).normalize();
    valid = 1;
}

void CCamera::rotateY(float angle) {
    CTransformation rotation;
    rotation.rotateY(angle);
    dir = dir.transform(rotation);
    right = (dir ^ up).normalize();
}

void CCamera::rotateZ(float angle) {
    CTransformation rotation;
    rotation.rotateZ(angle);
    up = up.transform(rotation);
    right = (dir ^ up).normalize();
    valid = 1;
}

void CCamera::SetFov(float f) {
    if (f > 0.0f) {
        fov = f;
        valid = 0;
    }
}

float CCamera::GetFov() const {
    return fov;
}

void CCamera::SetFar(float nearDistance, float farDistance) {
    zNear = nearDistance;
    zFar = farDistance;
    valid = 0;
}

void CCamera::SetAspect(float a) {
    aspect = a;
}

CPoint CCamera::getUp() const {
    return up;
}

CPoint CCamera::getRight() const {
    return right;
}

// right is rebuilt first when a setter has marked it stale.
void CCamera::toOGL() {
    if (!valid) recalc();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, aspect, zNear, zFar);
    gluLookAt(pos.x, pos.y, pos.z, dir.x, dir.y, dir.z, up.x, up.y, up.z);
}
