/*
 * Gets finished frames out of the renderer: they are either swapped to the window or read back as
 * RGBA bytes.
 */
#include "FramePresenter.h"

#include "CRender.h"

#include <GL/gl.h>

void WindowPresenter::present(CRender& render) {
    render.flush();
    render.swapBuffers();
}

void readFrame(CRender& render, FramePixels& pixels) {
    pixels.width = render.getWidth();
    pixels.height = render.getHeight();
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * pixels.height * 4);
    // Packing with alignment 1 leaves no padding between rows, so width*height*4 bytes fit exactly
    // for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
}
