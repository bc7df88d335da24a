/*
 * Builds a feedback trail from a frame capture: play draws the capture's previous copy as one quad
 * centred on the window, then copies the frame for the next play. init creates the capture and
 * deInit releases it. The colour, the colour's alpha scaled by the layer alpha, clean and the
 * base's custom blending reach the capture draw scope.
 */
#include "CResourceMotionBlur.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "CentredCaptureQuad.h"
#include "ParamTable.h"
#include "RenderGuards.h"

// Starts white, with no growth and no clearing.
CResourceMotionBlur::CResourceMotionBlur() : color(1, 1, 1, 1), clean(false), incX(0), incY(0) {}

// A colour alpha of 0.5 and a layer alpha of 0.8 reach the scope as 0.4.
void CResourceMotionBlur::play(float) {
    {
        // No copy first: what is drawn is the copy taken at the end of the last played frame.
        CaptureDrawScope scope(*renderer, capture, CaptureDrawScope::Copy::kept,
                               {color, color.w * alpha, clean, customBlending, customBlendingIndex});
        const SmoothShadingScope smooth(*renderer);
        // With an 800×600 window, inc_x 10 and inc_y 0, the last two arguments are 410 and 300.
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
    // Needed before the first play, which draws this capture and copies into it.
    capture.create(renderer);
}

void CResourceMotionBlur::deInit() {
    capture.release();
}

std::string CResourceMotionBlur::getType() {
    return "CResourceMotionBlur";
}

const ParamTable& CResourceMotionBlur::params() const {
    using Self = CResourceMotionBlur;
    const auto frame = ParamTiming::Frame;
    static const ParamTable table{
        colourParams<&Self::color>(),
        {
            blendingParam<&CResource::customBlending, &CResource::customBlendingIndex>(),
            {"inc_x",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels each generation grows on the left and right",
             setField<&Self::incX>},
            {"inc_y",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels each generation grows at the top and bottom",
             setField<&Self::incY>},
            {"clean",
             ParamKind::Flag,
             "no",
             {},
             frame,
             "\"yes\" clears the window before the trail draws",
             setField<&Self::clean>},
        },
    };
    return table;
}
