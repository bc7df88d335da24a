#include "CResourcePsychoPlasma.h"

#include "CRender.h"
#include "ParamReader.h"
#include "PatternGrid.h"
#include "RenderGuards.h"

namespace {
const int kLargestKeptCount = 98;
const unsigned kFullCount = 100;
// The phases move at most 12.5 times per second.
const float kTickPeriod = 0.08f;
}  // namespace

CResourcePsychoPlasma::CResourcePsychoPlasma() : color(0, 0, 0, 1), numX(1), numY(1), cosTable() {}

std::string CResourcePsychoPlasma::getType() {
    return "CResourcePsychoPlasma";
}

void CResourcePsychoPlasma::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    if (param.colour(color)) {
        return;
    }
    if (param.is("num_x")) numX = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
    if (param.is("num_y")) numY = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
}

void CResourcePsychoPlasma::init() {
    fillPlasmaCosTable(cosTable);
}

void CResourcePsychoPlasma::start() {}

void CResourcePsychoPlasma::deInit() {}

void CResourcePsychoPlasma::play(float songTime) {
    // Shared by every plasma: the time of the last tick, the cell edges and the phases
    // (t1, t2, t3, t4 and the offsets p3, p4).
    static float t = 0;
    static float xv[kFullCount + 1];
    static float yv[kFullCount + 1];
    static PlasmaPhases phases;

    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    fillEdges(xv, -width / 2, width, numX);
    fillEdges(yv, -height / 2, height, numY);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    renderer->enableBlend();
    const float cellAlpha = alpha * color.w;

    const bool tick = songTime - t > kTickPeriod;
    if (tick) t = songTime;

    renderer->beginShapeQuads();
    walkPlasmaCells(cosTable, phases, numX, numY, tick, [&](unsigned i, unsigned j, PlasmaShade shade) {
        renderer->setColor(shade.red * color.x, 0, shade.blue * color.z, cellAlpha);
        renderer->addVertex(xv[i], yv[j], 0, 0);
        renderer->addVertex(xv[i + 1], yv[j], 0, 0);
        renderer->addVertex(xv[i + 1], yv[j + 1], 0, 0);
        renderer->addVertex(xv[i], yv[j + 1], 0, 0);
    });
    renderer->endShape();

    renderer->disableBlend();
}
