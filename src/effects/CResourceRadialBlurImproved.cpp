#include "CResourceRadialBlurImproved.h"

// Bounded as the radial blur: up to one pass per level of an 8-bit alpha.
CResourceRadialBlurImproved::CResourceRadialBlurImproved() : blur(256) {}

void CResourceRadialBlurImproved::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        float opacity = frame.opacity;
        const unsigned passes = blur.passCount();
        const float step = opacity / static_cast<float>(passes);
        // Pixels added on every side; a fixed growth, whatever inc_x and inc_y say.
        float d = 2.0f;
        for (unsigned i = 0; i < passes; ++i) {
            opacity -= step;
            renderer->beginShapeQuads();
            renderer->setColor(c.x, c.y, c.z, opacity);
            blur.capture.addQuad(-frame.halfWidth - d, -frame.halfHeight - d, frame.halfWidth + d,
                                 frame.halfHeight + d);
            renderer->endShape();
            blur.capture.copy();
            d *= 1.5f;
        }
    });
}

void CResourceRadialBlurImproved::init() {
    blur.init(renderer);
}

void CResourceRadialBlurImproved::start() {}

void CResourceRadialBlurImproved::deInit() {}

std::string CResourceRadialBlurImproved::getType() {
    return "CResourceRadialBlurImproved";
}

void CResourceRadialBlurImproved::setParam(std::string name, std::string value) {
    blur.setParam(renderer, name, value);
}
