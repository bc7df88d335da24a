/*
 * Runs the GL side of a colour filter's frame over one pixel buffer. init sizes the buffer to the
 * window before any play, and deInit frees it. Each frame finds the covered image, reads the
 * window back when the type's clock allows, clears or enables blending, then draws the buffer
 * back.
 */
#include "PixelFilterPass.h"

#include "CRender.h"

#include <GL/gl.h>
#include <algorithm>

void PixelFilterPass::init(CRender* renderer) {
    // A negative reported size counts as 0, which leaves an empty buffer.
    bufferWidth = static_cast<unsigned>(std::max(renderer->getWidth(), 0));
    bufferHeight = static_cast<unsigned>(std::max(renderer->getHeight(), 0));
    buffer.assign(static_cast<size_t>(bufferWidth) * bufferHeight * 4, 0);
}

void PixelFilterPass::deInit() {
    buffer = std::vector<unsigned char>();
    bufferWidth = bufferHeight = 0;
}

PixelImage PixelFilterPass::coveredImage(CRender& renderer, PixelFilterClock& clock) {
    if (!clock.sized) {
        clock.width = renderer.getWidth();
        clock.height = renderer.getHeight();
        clock.sized = true;
    }
    const unsigned typeWidth = static_cast<unsigned>(std::max(clock.width, 0));
    const unsigned typeHeight = static_cast<unsigned>(std::max(clock.height, 0));
    // With the type fixed at 800x600 and this buffer at 640x480, the image is 640x480, so
    // glReadPixels never writes past the buffer.
    return {buffer.data(), std::min(typeWidth, bufferWidth), std::min(typeHeight, bufferHeight)};
}

void PixelFilterPass::readBackIfDue(PixelFilterClock& clock, float t, PixelImage image) {
    if (!clock.readBackDue(t, refresh)) return;
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    clock.lastReadBack = t;
}

void PixelFilterPass::prepareDrawing(CRender& renderer, ClearMode mode) {
    if (clear) glClear(GL_COLOR_BUFFER_BIT);
    if (!clear || mode == ClearMode::thenBlend) renderer.enableBlend();
}

// The raster position is never set: it stays at the window's lower-left corner, so every
// pixel goes back where it was read.
void PixelFilterPass::drawBack(CRender& renderer, PixelImage image) {
    glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    renderer.disableBlend();
}
