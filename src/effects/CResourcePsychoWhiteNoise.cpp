#include "CResourcePsychoWhiteNoise.h"

#include "CRender.h"
#include "ParamReader.h"
#include "PatternGrid.h"
#include "RenderGuards.h"
#include "WhiteNoiseLayout.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {
const int kLargestKeptCount = 198;
const unsigned kFullCount = 200;
}  // namespace

CResourcePsychoWhiteNoise::CResourcePsychoWhiteNoise()
    : color(0, 0, 0, 1), numX(1), numY(1), blendEnabled(false), blendIndex(0) {}

std::string CResourcePsychoWhiteNoise::getType() {
    return "CResourcePsychoWhiteNoise";
}

void CResourcePsychoWhiteNoise::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    if (param.colour(color)) {
        return;
    }
    if (param.is("num_x")) numX = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
    if (param.is("num_y")) numY = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
    if (param.is("blending")) {
        blendEnabled = true;
        blendIndex = static_cast<unsigned>(renderer->getBlending(value));
    }
}

void CResourcePsychoWhiteNoise::init() {
    const WhiteNoiseLayout layout{renderer->getWidth(), renderer->getHeight()};
    capture.create(renderer, layout.captureWidth(), layout.captureHeight());
}

void CResourcePsychoWhiteNoise::start() {}

void CResourcePsychoWhiteNoise::deInit() {}

void CResourcePsychoWhiteNoise::play(float) {
    // Shared by every white noise: the cell edges and the generator's scale.
    static float xv[kFullCount + 1];
    static float yv[kFullCount + 1];
    static const float invrandmax = 1.0f / RAND_MAX;
    if (!capture.ready()) return;

    const WhiteNoiseLayout layout{renderer->getWidth(), renderer->getHeight()};
    fillEdges(xv, layout.left(), layout.patchWidth(), numX);
    fillEdges(yv, layout.bottom(), layout.patchHeight(), numY);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    renderer->enableBlend();

    renderer->beginShapeQuads();
    for (unsigned i = 0; i < numX; ++i) {
        for (unsigned j = 0; j < numY; ++j) {
            const float grey = std::rand() * invrandmax * 0.5f;
            renderer->setColor(grey, grey, grey, alpha);
            renderer->addVertex(xv[i], yv[j], 0, 0);
            renderer->addVertex(xv[i + 1], yv[j], 0, 0);
            renderer->addVertex(xv[i + 1], yv[j + 1], 0, 0);
            renderer->addVertex(xv[i], yv[j + 1], 0, 0);
        }
    }
    renderer->endShape();

    capture.bind();
    renderer->copyToTexture(0, 0, 0, 0, layout.copyWidth(), layout.copyHeight());
    renderer->clear(GL_COLOR_BUFFER_BIT);

    renderer->setColor(color.x, color.y, color.z, alpha);
    if (blendEnabled) renderer->blendFunc(blendIndex);
    const float share = WhiteNoiseLayout::kTextureShare;
    renderer->beginShapeQuads();
    for (int n = 0; n < WhiteNoiseLayout::kTiles; ++n) {
        for (int m = 0; m < WhiteNoiseLayout::kTiles; ++m) {
            const float x0 = layout.tileX(n);
            const float y0 = layout.tileY(m);
            const float x1 = x0 + layout.patchWidth();
            const float y1 = y0 + layout.patchHeight();
            renderer->setTextureCoord(0, 0);
            renderer->addVertex(x0, y0, 0, 0);
            renderer->setTextureCoord(share, 0);
            renderer->addVertex(x1, y0, 0, 0);
            renderer->setTextureCoord(share, share);
            renderer->addVertex(x1, y1, 0, 0);
            renderer->setTextureCoord(0, share);
            renderer->addVertex(x0, y1, 0, 0);
        }
    }
    renderer->endShape();

    renderer->disableTexture();
    renderer->disableBlend();
}
