#include "FrameCapture.h"

#include "CRender.h"

void FrameCapture::create(CRender* renderer) {
    create(renderer, static_cast<unsigned>(renderer->getWidth()), static_cast<unsigned>(renderer->getHeight()));
}

void FrameCapture::create(CRender* renderer, unsigned width, unsigned height) {
    render = renderer;
    captureWidth = width;
    captureHeight = height;
    handle = render->createEmptyTexture(width, height);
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
