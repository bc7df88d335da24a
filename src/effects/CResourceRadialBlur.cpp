#include "CResourceRadialBlur.h"

#include "CentredCaptureQuad.h"

CResourceRadialBlur::CResourceRadialBlur() : blur(kMaxRadialPasses) {}

void CResourceRadialBlur::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        float opacity = frame.opacity;
        const unsigned passes = blur.passCount();
        const float step = opacity / static_cast<float>(passes);
        renderer->beginShapeQuads();
        for (unsigned i = 0; i < passes; ++i) {
            opacity -= step;
            renderer->setColor(c.x, c.y, c.z, opacity);
            const double dx = static_cast<double>(blur.incX) * i;
            const double dy = static_cast<double>(blur.incY) * i;
            addCentredCaptureQuad(*renderer, blur.capture, frame.halfWidth, frame.halfHeight, frame.halfWidth + dx,
                                  frame.halfHeight + dy);
        }
        renderer->endShape();
    });
}

void CResourceRadialBlur::init() {
    blur.init(renderer);
}

void CResourceRadialBlur::start() {}

void CResourceRadialBlur::deInit() {}

std::string CResourceRadialBlur::getType() {
    return "CResourceRadialBlur";
}

void CResourceRadialBlur::setParam(std::string name, std::string value) {
    blur.setParam(renderer, name, value);
}
