#include "HeldFrame.h"

#include "GLStateScope.h"

#include <GL/gl.h>

void HeldFrame::save(CRender& render) {
    // The read sets the pack alignment, which effects reading pixels must not inherit.
    GLStateScope scope;
    readFrame(render, pixels);
}

void HeldFrame::draw() const {
    if (isEmpty()) return;
    GLStateScope scope;
    // The pixels go to the window as they are: no test, blend, texture or transfer
    // between them and the frame.
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_TEXTURE_1D,
                              GL_TEXTURE_2D, GL_FOG, GL_LIGHTING, GL_COLOR_LOGIC_OP}) {
        glDisable(capability);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE}) glPixelTransferf(scale, 1);
    for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS}) glPixelTransferf(bias, 0);
    glPixelZoom(1, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // The lower-left corner of the window is (-1, -1) with every matrix the identity.
    glViewport(0, 0, pixels.width, pixels.height);
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glRasterPos2f(-1, -1);
    glDrawPixels(pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
}
