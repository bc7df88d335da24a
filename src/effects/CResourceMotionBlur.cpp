#include "CResourceMotionBlur.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "CentredCaptureQuad.h"
#include "ParamReader.h"
#include "RenderGuards.h"

CResourceMotionBlur::CResourceMotionBlur() : color(1, 1, 1, 1), clean(false), incX(0), incY(0) {}

void CResourceMotionBlur::play(float) {
    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    {
        // No copy first: what is drawn is the copy taken at the end of the last played frame.
        capture.bind();
        OrthoGuard flat(*renderer, width, height);
        ColorGuard savedColor(*renderer);
        renderer->setColor(color.x, color.y, color.z, color.w * alpha);
        if (clean) renderer->clear(0x4000);
        renderer->enableBlend();
        doCustomBlending();
        renderer->beginShapeQuads();
        const float halfWidth = width * 0.5f, halfHeight = height * 0.5f;
        addCentredCaptureQuad(*renderer, capture, halfWidth, halfHeight, static_cast<double>(halfWidth) + incX,
                              static_cast<double>(halfHeight) + incY);
        renderer->endShape();
        renderer->disableTexture();
        renderer->disableBlend();
    }
    // The finished picture of this layer, for the next frame; the capture is still bound.
    capture.copy();
}

void CResourceMotionBlur::init() {
    capture.create(renderer);
}

void CResourceMotionBlur::start() {}

void CResourceMotionBlur::deInit() {}

std::string CResourceMotionBlur::getType() {
    return "CResourceMotionBlur";
}

void CResourceMotionBlur::setParam(std::string name, std::string value) {
    ParamReader param(name, value);
    readBlending(param, renderer, customBlending, customBlendingIndex) || param.colour(color) ||
        param.real("inc_x", incX) || param.real("inc_y", incY) || param.flag("clean", clean);
}
