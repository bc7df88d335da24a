#pragma once
#include "CPoint.h"

// The perspective camera of the 3D effects. toOGL writes the whole view into OpenGL's
// projection matrix. Angles are in degrees; rotations turn about the world axes.
class CCamera {
public:
    CCamera();

    // right = dir ^ up, not normalised.
    void recalc();
    void Place(const CPoint& position, const CPoint& look, const CPoint& upVector);
    void SetLook(float x, float y, float z);
    // Moves along the camera's own axes by the differences to the current position.
    void SetPos(float x, float y, float z);
    void SetPos(const CPoint& p);
    // A positive distance moves against dir.
    void MoveForward(float distance);
    void StrafeRight(float distance);
    void MoveUpward(float distance);
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    // Values not greater than 0 are ignored.
    void SetFov(float f);
    float GetFov() const;
    void SetFar(float nearDistance, float farDistance);
    void SetAspect(float a);
    CPoint getUp() const;
    CPoint getRight() const;
    // Loads the projection matrix with gluPerspective and gluLookAt, whose centre is
    // dir itself. The model-view matrix is left alone and projection stays selected.
    void toOGL();

    CPoint pos;
    // Look-at point minus position, not normalised.
    CPoint dir;
    // Exactly as given: neither normalised nor made orthogonal to dir.
    CPoint up;
    CPoint right;
    float fov;
    float zNear;
    float zFar;
    float aspect;
    // 1 while right is up to date; toOGL recomputes it otherwise.
    int valid;
};
