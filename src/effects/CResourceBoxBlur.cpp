#include "CResourceBoxBlur.h"

// The 16th pass shifts by 32768 pixels: any further pass, even of the default 30, would
// only draw outside the window.
CResourceBoxBlur::CResourceBoxBlur() : blur(16) {}

void CResourceBoxBlur::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        const float hw = frame.halfWidth, hh = frame.halfHeight;
        // Left and lower copies at half the opacity, right and upper ones at three tenths.
        const float half = static_cast<float>(frame.opacity * 0.5);
        const float threeTenths = static_cast<float>(frame.opacity * 0.3);
        float o = 1.0f;
        const unsigned passes = blur.passCount();
        for (unsigned pass = 0; pass < passes; ++pass) {
            blur.capture.copy();
            renderer->beginShapeQuads();
            renderer->setColor(c.x, c.y, c.z, half);
            blur.capture.addQuad(-hw - o, -hh, hw - o, hh);
            renderer->setColor(c.x, c.y, c.z, threeTenths);
            blur.capture.addQuad(-hw + o, -hh, hw + o, hh);
            renderer->endShape();

            blur.capture.copy();
            renderer->beginShapeQuads();
            renderer->setColor(c.x, c.y, c.z, half);
            blur.capture.addQuad(-hw, -hh - o, hw, hh - o);
            renderer->setColor(c.x, c.y, c.z, threeTenths);
            blur.capture.addQuad(-hw, -hh + o, hw, hh + o);
            renderer->endShape();
            o += o;
        }
    });
}

void CResourceBoxBlur::init() {
    blur.init(renderer);
}

void CResourceBoxBlur::start() {}

void CResourceBoxBlur::deInit() {}

std::string CResourceBoxBlur::getType() {
    return "CResourceBoxBlur";
}

void CResourceBoxBlur::setParam(std::string name, std::string value) {
    blur.setParam(renderer, name, value);
}
