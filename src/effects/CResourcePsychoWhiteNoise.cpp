/*
 * Draws random grey cells into one patch and repeats that patch across the screen. init makes a
 * capture texture sized by the window layout. play draws the grey cells, copies the patch into the
 * texture, and clears the colour buffer. It then draws the patch as tileCount by tileCount
 * textured quads tinted with the colour, in the chosen blend mode. The copy has to come after the
 * cells and before the clear, or the tiles would show a stale or empty patch.
 */
#include "CResourcePsychoWhiteNoise.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "ParamTable.h"
#include "PatternGrid.h"
#include "RenderGuards.h"
#include "WhiteNoiseLayout.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {
constexpr int largestKeptCount = 198;
constexpr unsigned fullCount = 200;
// Turns rand() into a fraction as the noise always has: one product, no division.
const float inverseRandMax = 1.0f / static_cast<float>(RAND_MAX);
}  // namespace

CResourcePsychoWhiteNoise::CResourcePsychoWhiteNoise()
    : color(0, 0, 0, 1), numX(1), numY(1), blendEnabled(false), blendIndex(0) {}

std::string CResourcePsychoWhiteNoise::getType() {
    return "CResourcePsychoWhiteNoise";
}

void CResourcePsychoWhiteNoise::init() {
    const WhiteNoiseLayout layout{renderer->getWidth(), renderer->getHeight()};
    // The capture is sized from the window at init; play reads the window size again for its
    // layout.
    capture.create(renderer, layout.captureWidth(), layout.captureHeight());
}

void CResourcePsychoWhiteNoise::deInit() {
    capture.release();
}

void CResourcePsychoWhiteNoise::play(float) {
    // Without a capture, made by init and freed by deInit, nothing is drawn.
    if (!capture.ready()) return;

    const WhiteNoiseLayout layout{renderer->getWidth(), renderer->getHeight()};
    float xv[fullCount + 1];
    float yv[fullCount + 1];
    // Counts reach at most 200, so the 201 edges fit the arrays.
    fillEdges(xv, layout.left(), layout.patchWidth(), numX);
    fillEdges(yv, layout.bottom(), layout.patchHeight(), numY);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    const SmoothShadingScope smooth(*renderer);
    // The blend function in force, until a chosen mode replaces it.
    BlendGuard blending(*renderer, false, 0);

    renderer->beginShapeQuads();
    for (unsigned i = 0; i < numX; ++i) {
        for (unsigned j = 0; j < numY; ++j) {
            // A new grey every frame: RAND_MAX gives 0.5 and 0 gives black.
            const float grey = std::rand() * inverseRandMax * 0.5f;
            renderer->setColor(grey, grey, grey, alpha);
            renderer->addVertex(xv[i], yv[j], 0, 0);
            renderer->addVertex(xv[i + 1], yv[j], 0, 0);
            renderer->addVertex(xv[i + 1], yv[j + 1], 0, 0);
            renderer->addVertex(xv[i], yv[j + 1], 0, 0);
        }
    }
    renderer->endShape();

    capture.bind();
    // Copies the patch just drawn into the bound texture, before the clear below wipes it.
    renderer->copyToTexture(0, 0, 0, 0, layout.copyWidth(), layout.copyHeight());
    // After the clear, only the tiles drawn next remain on screen.
    renderer->clear(GL_COLOR_BUFFER_BIT);

    renderer->setColor(color.x, color.y, color.z, alpha);
    // The chosen mode is set only now, so the grey cells were drawn with the blend function
    // already in force.
    if (blendEnabled) renderer->blendFunc(blendIndex);
    const float share = WhiteNoiseLayout::textureShare;
    renderer->beginShapeQuads();
    for (int n = 0; n < WhiteNoiseLayout::tileCount; ++n) {
        for (int m = 0; m < WhiteNoiseLayout::tileCount; ++m) {
            const float x0 = layout.tileX(n);
            const float y0 = layout.tileY(m);
            const float x1 = x0 + layout.patchWidth();
            const float y1 = y0 + layout.patchHeight();
            renderer->setTextureCoord(0, 0);
            renderer->addVertex(x0, y0, 0, 0);
            // The tiles sample the texture from 0 to textureShare on each axis.
            renderer->setTextureCoord(share, 0);
            renderer->addVertex(x1, y0, 0, 0);
            renderer->setTextureCoord(share, share);
            renderer->addVertex(x1, y1, 0, 0);
            renderer->setTextureCoord(0, share);
            renderer->addVertex(x0, y1, 0, 0);
        }
    }
    renderer->endShape();

    // Texturing is switched off, so the effects that follow draw untextured.
    renderer->disableTexture();
}

const ParamTable& CResourcePsychoWhiteNoise::params() const {
    using Self = CResourcePsychoWhiteNoise;
    const auto frame = ParamTiming::Frame;
    const ParamRange countRange{true, 0, largestKeptCount, false, "anything else, a negative count too, is 200"};
    static const ParamTable table{
        {
            {"r", ParamKind::Colour, "1", {}, frame, "red of the tint", setField<&Self::color, &CPoint::x>},
            {"g", ParamKind::Colour, "1", {}, frame, "green of the tint", setField<&Self::color, &CPoint::y>},
            {"b", ParamKind::Colour, "1", {}, frame, "blue of the tint", setField<&Self::color, &CPoint::z>},
            {"a",
             ParamKind::Colour,
             "1",
             {},
             ParamTiming::Load,
             "accepted, not used: the effect's fade is the opacity",
             setField<&Self::color, &CPoint::w>},
            {"num_x", ParamKind::Whole, "1", countRange, frame, "noise cells across the patch",
             setPatternCount<&Self::numX, largestKeptCount, fullCount>},
            {"num_y", ParamKind::Whole, "1", countRange, frame, "noise cells down the patch",
             setPatternCount<&Self::numY, largestKeptCount, fullCount>},
            blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
        },
    };
    return table;
}
