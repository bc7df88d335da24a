/*
 * Forwards the renderer's drawing calls to fixed-function OpenGL on the current context, mostly
 * one call each. A shape is a beginShape call, its vertices and their attributes, then endShape.
 * loadMatrix and readMatrix convert between CMatrix's row order and OpenGL's column order.
 * orthoSet and orthoUnset push and pop one projection level, and both leave the model-view matrix
 * selected for the drawing calls that follow.
 */
#include "CRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

void CRender::beginShapePoints() {
    glBegin(GL_POINTS);
}
void CRender::beginShapeLines() {
    glBegin(GL_LINES);
}
void CRender::beginShapeLineStrip() {
    glBegin(GL_LINE_STRIP);
}
void CRender::beginShapeTriangles() {
    glBegin(GL_TRIANGLES);
}
void CRender::beginShapeQuads() {
    glBegin(GL_QUADS);
}
void CRender::beginShapePolygon() {
    glBegin(GL_POLYGON);
}
void CRender::endShape() {
    glEnd();
}

// Only x, y and z reach OpenGL, which then takes w as 1.
void CRender::addVertex(float x, float y, float z, float) {
    glVertex3f(x, y, z);
}
void CRender::addVertex(const CPoint& point) {
    glVertex3f(point.x, point.y, point.z);
}
void CRender::normal(float x, float y, float z) {
    glNormal3f(x, y, z);
}
void CRender::setTextureCoord(double s, double t) {
    glTexCoord2d(s, t);
}

void CRender::setColor(float r, float g, float b, float a) {
    glColor4f(r, g, b, a);
}
void CRender::setColor(const CPoint& color) {
    glColor4f(color.x, color.y, color.z, color.w);
}
void CRender::setColor(const float* rgba) {
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}
void CRender::getCurrentColor(float* rgba) {
    glGetFloatv(GL_CURRENT_COLOR, rgba);
}

void CRender::enableBlend() {
    glEnable(GL_BLEND);
}
void CRender::disableBlend() {
    glDisable(GL_BLEND);
}
void CRender::enableTexture() {
    glEnable(GL_TEXTURE_2D);
}
void CRender::disableTexture() {
    glDisable(GL_TEXTURE_2D);
}
bool CRender::isSmoothShading() {
    // GL_SMOOTH is only the value kept if the query writes nothing.
    GLint model = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &model);
    return model == GL_SMOOTH;
}
void CRender::setSmoothShading(bool smooth) {
    glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
}
void CRender::enableDepthMask() {
    glDepthMask(GL_TRUE);
}
void CRender::disableDepthMask() {
    glDepthMask(GL_FALSE);
}
void CRender::enableLineStipple() {
    glEnable(GL_LINE_STIPPLE);
}
void CRender::disableLineStipple() {
    glDisable(GL_LINE_STIPPLE);
}
void CRender::setLineStipple(unsigned factor, unsigned short pattern) {
    glLineStipple(static_cast<GLint>(factor), pattern);
}
void CRender::setLineWidth(float lineWidth) {
    glLineWidth(lineWidth);
}

void CRender::setProjectionMatrix() {
    glMatrixMode(GL_PROJECTION);
}
void CRender::setModelMatrix() {
    glMatrixMode(GL_MODELVIEW);
}
void CRender::setTextureMatrix() {
    glMatrixMode(GL_TEXTURE);
}
void CRender::loadIdentity() {
    glLoadIdentity();
}
void CRender::pushMatrix() {
    glPushMatrix();
}
void CRender::popMatrix() {
    glPopMatrix();
}
void CRender::translate(double x, double y, double z) {
    glTranslated(x, y, z);
}
void CRender::rotate(double angle, double x, double y, double z) {
    glRotated(angle, x, y, z);
}
void CRender::scale(double x, double y, double z) {
    glScaled(x, y, z);
}

// CMatrix keeps rows, OpenGL columns: element (r, c) sits at r * 4 + c in one and at
// c * 4 + r in the other.
void CRender::loadMatrix(const CMatrix& matrix) {
    // Worked case: element (1, 3) of the CMatrix, at index 7, lands at columns[13].
    GLdouble columns[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) columns[c * 4 + r] = matrix.m[r * 4 + c];
    }
    glLoadMatrixd(columns);
}

namespace {

// The same index swap as loadMatrix, run the other way; OpenGL hands back floats, so the result
// holds single precision.
CMatrix readMatrix(GLenum which) {
    GLfloat columns[16];
    glGetFloatv(which, columns);
    CMatrix matrix;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix.m[r * 4 + c] = columns[c * 4 + r];
    }
    return matrix;
}

}  // namespace

CMatrix CRender::getModelViewMatrix() {
    return readMatrix(GL_MODELVIEW_MATRIX);
}
CMatrix CRender::getProjectionMatrix() {
    return readMatrix(GL_PROJECTION_MATRIX);
}

// Multiplies onto the projection matrix without loading identity first, so the result depends on
// what is already there; a later cameraLookAtLH starts over from identity and drops this
// perspective.
void CRender::cameraFovLH(float fovY, float aspect, float zNear, float zFar) {
    glMatrixMode(GL_PROJECTION);
    gluPerspective(fovY, aspect, zNear, zFar);
}

void CRender::cameraLookAtLH(const CPoint& eye, const CPoint& target, const CPoint& up) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

// Worked case: with width 800 and height 600, orthoSet(-1, -1) gives x from -400 to 400 and y from
// -300 to 300. Only exactly -1 picks the window size, and the viewport is always the full width by
// height whatever w and h are.
void CRender::orthoSet(float w, float h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // -1 asks for the window's own size.
    const float halfWidth = (w == -1 ? static_cast<float>(width) : w) * 0.5f;
    const float halfHeight = (h == -1 ? static_cast<float>(height) : h) * 0.5f;
    glViewport(0, 0, width, height);
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void CRender::orthoUnset() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// positions and normals must each hold three floats for each of vertexCount vertices; a count that
// is not a multiple of four leaves the last partial quad undrawn. Both arrays are switched off
// afterwards so later immediate-mode vertices are not read from them.
void CRender::drawLitQuads(const float* positions, const float* normals, unsigned vertexCount) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glNormalPointer(GL_FLOAT, 0, normals);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertexCount));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CRender::auxAxis() {
    // Each axis in its own colour (x red, y green, z blue): solid towards +, dotted
    // towards -.
    const float directions[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float length = 1000;
    setLineWidth(3);
    for (const auto& direction : directions) {
        setColor(direction[0], direction[1], direction[2], 1);
        beginShapeLines();
        addVertex(0, 0, 0, 0);
        addVertex(direction[0] * length, direction[1] * length, direction[2] * length, 0);
        endShape();
        // Stippling is on only for the negative half and off right after it, so the next axis's
        // positive half is drawn solid.
        setLineStipple(1, 0xAAAA);
        enableLineStipple();
        beginShapeLines();
        addVertex(0, 0, 0, 0);
        addVertex(-direction[0] * length, -direction[1] * length, -direction[2] * length, 0);
        endShape();
        disableLineStipple();
    }
    // Leaves the line width at 1, not at whatever it was before the call.
    setLineWidth(1);
}
