#include "CResourceRadialBlur.h"

// Up to one pass per level of an 8-bit alpha: a finer opacity step has no level left to
// show it, and a wrapped negative count cannot stall the frame.
CResourceRadialBlur::CResourceRadialBlur() : blur(256) {}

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
            const float dx = blur.incX * static_cast<float>(i);
            const float dy = blur.incY * static_cast<float>(i);
            blur.capture.addQuad(-frame.halfWidth - dx, -frame.halfHeight - dy, frame.halfWidth + dx,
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
