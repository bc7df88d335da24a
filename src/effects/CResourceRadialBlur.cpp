/*
 * Draws a zoom blur from one capture of the frame. BlurPasses captures the picture and calls back
 * with the frame's half size and opacity. The callback draws passCount quads centred on the
 * window, pass i grown by i times inc_x and inc_y pixels. Opacity drops by an equal step before
 * each pass, so the last pass is drawn at zero.
 */
#include "CResourceRadialBlur.h"

#include "CentredCaptureQuad.h"

CResourceRadialBlur::CResourceRadialBlur() : blur(maxRadialPasses) {}

void CResourceRadialBlur::play(float) {
    blur.play(*renderer, alpha, [this](const BlurPasses::Frame& frame) {
        const CPoint& c = blur.color;
        float opacity = frame.opacity;
        const unsigned passes = blur.passCount();
        // With opacity 1 and 4 passes the step is 0.25, and the passes are drawn at 0.75, 0.5,
        // 0.25 and 0.
        const float step = opacity / static_cast<float>(passes);
        const auto drawPass = [&](unsigned i) {
            opacity -= step;
            renderer->setColor(c.x, c.y, c.z, opacity);
            // Pass i grows by i increments: with inc_x 20, pass 3 reaches halfWidth + 60 on each
            // side.
            const double dx = static_cast<double>(blur.incX) * i;
            const double dy = static_cast<double>(blur.incY) * i;
            addCentredCaptureQuad(*renderer, blur.capture, frame.halfWidth, frame.halfHeight, frame.halfWidth + dx,
                                  frame.halfHeight + dy);
        };
        {
            // The first copy has not grown yet: it lies over the window texel for pixel.
            const TexelForPixelScope texelForPixel(blur.capture);
            // The first pass gets its own shape so that the texel-for-pixel scope ends before the
            // grown passes are drawn.
            renderer->beginShapeQuads();
            drawPass(0);
            renderer->endShape();
        }
        // The grown passes share one batch, drawn outside that scope.
        renderer->beginShapeQuads();
        for (unsigned i = 1; i < passes; ++i) drawPass(i);
        renderer->endShape();
    });
}

void CResourceRadialBlur::init() {
    blur.init(renderer);
}

void CResourceRadialBlur::deInit() {
    // Only the capture texture is freed here.
    blur.capture.release();
}

std::string CResourceRadialBlur::getType() {
    return "CResourceRadialBlur";
}

const ParamTable& CResourceRadialBlur::params() const {
    using Self = CResourceRadialBlur;
    const auto frame = ParamTiming::Frame;
    // Built once and shared by every instance.
    static const ParamTable table{
        blurPassParams<&Self::blur>(
            {true, 1, maxRadialPasses, true, "0 counts as 1; more (a negative count too) draw 1024 passes"}),
        {
            {"inc_x",
             ParamKind::Real,
             "20",
             {},
             frame,
             "pixels each copy grows on the left and right over the one before",
             setField<&Self::blur, &BlurPasses::incX>},
            {"inc_y",
             ParamKind::Real,
             "20",
             {},
             frame,
             "pixels each copy grows at the top and bottom over the one before",
             setField<&Self::blur, &BlurPasses::incY>},
        },
    };
    return table;
}
