#include "CResourceMotionBlur.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "CentredCaptureQuad.h"
#include "ParamReader.h"
#include "RenderGuards.h"

CResourceMotionBlur::CResourceMotionBlur() : color(1, 1, 1, 1), clean(false), incX(0), incY(0) {}

void CResourceMotionBlur::play(float) {
    {
        // No copy first: what is drawn is the copy taken at the end of the last played frame.
        CaptureDrawScope scope(*renderer, capture, CaptureDrawScope::Copy::kept,
                               {color, color.w * alpha, clean, customBlending, customBlendingIndex});
        const float halfWidth = renderer->getWidth() * 0.5f, halfHeight = renderer->getHeight() * 0.5f;
        renderer->beginShapeQuads();
        addCentredCaptureQuad(*renderer, capture, halfWidth, halfHeight, static_cast<double>(halfWidth) + incX,
                              static_cast<double>(halfHeight) + incY);
        renderer->endShape();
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
