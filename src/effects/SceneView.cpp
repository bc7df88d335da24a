/*
 * Brackets a scene's drawing with saved matrices, counts the scene views open, and sets up a
 * scene's camera and the fixed-function lighting of the tube scenes. A SceneMatrices spans the
 * scene; aimSceneCamera runs inside it, and withdrawSceneCamera before the scene ends so the
 * renderer stops pointing at that camera.
 */
#include "SceneView.h"

#include "CCamera.h"
#include "CRender.h"

#include <GL/gl.h>

namespace {
// Raised by each SceneMatrices constructor and lowered by each destructor, so a scene playing
// another inside it shows 2.
int openSceneViews = 0;
}

SceneMatrices::SceneMatrices(CRender& renderer, bool resetModelView) : render(renderer) {
    ++openSceneViews;
    render.setProjectionMatrix();
    // Pushing before the reset lets the destructor's pop bring back the caller's projection
    // unchanged.
    render.pushMatrix();
    render.loadIdentity();
    render.setModelMatrix();
    render.pushMatrix();
    if (resetModelView) render.loadIdentity();
}

SceneMatrices::~SceneMatrices() {
    // Each pop needs its matrix mode selected first, and the pops undo the constructor's pushes in
    // reverse.
    render.setModelMatrix();
    render.popMatrix();
    render.setProjectionMatrix();
    render.popMatrix();
    --openSceneViews;
}

int SceneMatrices::openCount() {
    return openSceneViews;
}

void aimSceneCamera(CRender& renderer, CCamera& camera, const CPoint& position, const CPoint& look, const CPoint& up) {
    camera.Place(position, look, up);
    camera.toOGL();
    renderer.setActiveCamera(&camera);
}

void withdrawSceneCamera(CRender& renderer, const CCamera& camera) {
    // Compared by address, so only this camera object is replaced and any other active camera
    // stays.
    if (renderer.getActiveCamera() == &camera) renderer.setActiveCamera(&renderer.camera);
}

void placeLight1(const float color[4], const float position[4]) {
    glLightfv(GL_LIGHT1, GL_AMBIENT, color);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, color);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
}

void clearSceneDepth() {
    // Depth 1.0 is the far end of the default depth range, so any fragment then passes the default
    // less-than test.
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void lightShinyFronts() {
    static const float white[4] = {1, 1, 1, 1};
    static const float shininess[1] = {50};
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_SHININESS, shininess);
}

void switchSceneLightingOff() {
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}
