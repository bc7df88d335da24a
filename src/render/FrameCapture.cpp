/*
 * Wraps one renderer texture used to copy the frame and draw it back: create sizes it, bind and
 * copy fill it, and addQuad draws it. ready() guards bind, copy, addQuad and the filter choice. A
 * capture that was never created, was released, or was refused by the driver therefore does
 * nothing. liesOverWindow checks whether the current matrices let the capture be shown texel for
 * pixel.
 */
#include "FrameCapture.h"

#include "CRender.h"

#include <cmath>

void FrameCapture::create(CRender* renderer) {
    create(renderer, static_cast<unsigned>(renderer->getWidth()), static_cast<unsigned>(renderer->getHeight()));
}

void FrameCapture::create(CRender* renderer, unsigned width, unsigned height) {
    render = renderer;
    captureWidth = width;
    captureHeight = height;
    handle = render->createEmptyTexture(width, height);
    // The texture can be larger than the block asked for. For example, 800 x 600 in a 1024 x 1024
    // texture gives getMaxU 0.78125 and getMaxV 0.5859375.
    textureWidth = static_cast<float>(render->getTextureWidth(handle));
    textureHeight = static_cast<float>(render->getTextureHeight(handle));
}

void FrameCapture::release() {
    if (render && handle >= 0) render->releaseTexture(static_cast<unsigned>(handle));
    handle = -1;
    captureWidth = captureHeight = 0;
    textureWidth = textureHeight = 0;
}

void FrameCapture::bind() {
    if (!ready()) return;
    render->enableTexture();
    render->bindTexture(static_cast<unsigned>(handle));
}

void FrameCapture::copy() {
    if (ready()) render->copyToTexture(0, 0, 0, 0, captureWidth, captureHeight);
}

void FrameCapture::capture() {
    bind();
    copy();
}

bool FrameCapture::liesOverWindow() const {
    const int width = render ? render->getWidth() : 0, height = render ? render->getHeight() : 0;
    if (!ready() || static_cast<int>(captureWidth) != width || static_cast<int>(captureHeight) != height) {
        return false;
    }
    // The window's quad in the flat projection must land on the window's corners: whatever an
    // earlier effect left in the model-view or under the flat projection would move, scale or
    // turn it.
    const CMatrix view = render->getProjectionMatrix() * render->getModelViewMatrix();
    // Only row 3 decides w. Its z is not checked because the corners have z = 0, and with w fixed
    // at 1 the map is affine in x and y.
    const CPoint depthless = view.row(3);
    if (depthless.x != 0 || depthless.y != 0 || depthless.w != 1) return false;
    const float halfWidth = width * 0.5f, halfHeight = height * 0.5f;
    const struct Corner {
        float x, y;
    } corners[] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {-halfWidth, halfHeight}};
    // Three corners that are not in a line fix an affine map, so the fourth corner needs no check.
    for (const Corner& corner : corners) {
        const CPoint onScreen = view * CPoint(corner.x, corner.y, 0, 1);
        // From normalised coordinates to pixels: for a width of 800, the corner x = -400 must land
        // at -1, which is pixel 0, within a thousandth of a pixel.
        const float pixelX = (onScreen.x + 1) * halfWidth, pixelY = (onScreen.y + 1) * halfHeight;
        if (std::fabs(pixelX - (corner.x + halfWidth)) > 1e-3f || std::fabs(pixelY - (corner.y + halfHeight)) > 1e-3f) {
            return false;
        }
    }
    return true;
}

void FrameCapture::sampleTexelForPixel(bool texelForPixel) {
    if (ready()) render->setTextureNearest(texelForPixel);
}

void FrameCapture::addQuad(float x0, float y0, float x1, float y1) {
    if (!ready()) return;
    const float u = getMaxU();
    const float v = getMaxV();
    render->setTextureCoord(0, 0);
    render->addVertex(x0, y0, 0, 0);
    render->setTextureCoord(u, 0);
    render->addVertex(x1, y0, 0, 0);
    render->setTextureCoord(u, v);
    render->addVertex(x1, y1, 0, 0);
    render->setTextureCoord(0, v);
    render->addVertex(x0, y1, 0, 0);
}
