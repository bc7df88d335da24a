#include "CResourceBoxBlur.h"

namespace {
// The 16th pass shifts by 32768 pixels: any further pass, even of the default 30, would
// only draw outside the window.
const unsigned largestBoxPasses = 16;
}  // namespace

CResourceBoxBlur::CResourceBoxBlur() : blur(largestBoxPasses) {}

void CResourceBoxBlur::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        const float hw = frame.halfWidth, hh = frame.halfHeight;
        // Left and lower copies at half the opacity, right and upper ones at three tenths.
        const float half = static_cast<float>(frame.opacity * 0.5);
        const float threeTenths = static_cast<float>(frame.opacity * 0.3);
        float o = 1.0f;
        // Every copy is the window's size moved by whole pixels.
        const TexelForPixelScope texelForPixel(blur.capture);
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

void CResourceBoxBlur::deInit() {
    blur.capture.release();
}

std::string CResourceBoxBlur::getType() {
    return "CResourceBoxBlur";
}

const ParamTable& CResourceBoxBlur::params() const {
    using Self = CResourceBoxBlur;
    static const ParamTable table{
        blurPassParams<&Self::blur>(
            {true, 1, largestBoxPasses, true, "0 counts as 1; more (a negative count too) draw 16 passes"}),
        unusedIncreaseParams<&Self::blur>(),
    };
    return table;
}
