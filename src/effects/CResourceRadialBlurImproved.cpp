#include "CResourceRadialBlurImproved.h"

#include "CentredCaptureQuad.h"

CResourceRadialBlurImproved::CResourceRadialBlurImproved() : blur(maxRadialPasses) {}

void CResourceRadialBlurImproved::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        float opacity = frame.opacity;
        const unsigned passes = blur.passCount();
        const float step = opacity / static_cast<float>(passes);
        // Pixels added on every side; a fixed growth, whatever inc_x and inc_y say. It outgrows
        // any window within some twenty passes, and later passes zoom ever further into the
        // middle of the picture; drawn as their part inside the window, none of them leaves
        // the rasteriser's range.
        double d = 2.0;
        for (unsigned i = 0; i < passes; ++i) {
            opacity -= step;
            renderer->beginShapeQuads();
            renderer->setColor(c.x, c.y, c.z, opacity);
            addCentredCaptureQuad(*renderer, blur.capture, frame.halfWidth, frame.halfHeight, frame.halfWidth + d,
                                  frame.halfHeight + d);
            renderer->endShape();
            blur.capture.copy();
            d *= 1.5;
        }
    });
}

void CResourceRadialBlurImproved::init() {
    blur.init(renderer);
}

void CResourceRadialBlurImproved::deInit() {
    blur.capture.release();
}

std::string CResourceRadialBlurImproved::getType() {
    return "CResourceRadialBlurImproved";
}

const ParamTable& CResourceRadialBlurImproved::params() const {
    using Self = CResourceRadialBlurImproved;
    static const ParamTable table{
        blurPassParams<&Self::blur>(
            {true, 1, maxRadialPasses, true, "0 counts as 1; more (a negative count too) draw 1024 passes"}),
        unusedIncreaseParams<&Self::blur>(),
    };
    return table;
}
