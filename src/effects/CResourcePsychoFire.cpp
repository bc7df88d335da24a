#include "CResourcePsychoFire.h"

#include "CRender.h"
#include "ParamReader.h"
#include "PatternGrid.h"
#include "RenderGuards.h"

namespace {
const int kLargestKeptCount = 98;
const unsigned kFullCount = 100;
// The fire rises at most 20 steps per second.
const float kRisePeriod = 0.05f;
// Cells dimmer than this on every channel are not drawn.
const float kVisibleLevel = 0.1f;

bool isDark(const CPoint& cell) {
    return cell.x < kVisibleLevel && cell.y < kVisibleLevel && cell.z < kVisibleLevel;
}
}  // namespace

CResourcePsychoFire::CResourcePsychoFire() : color(0, 0, 0, 1), numX(10), numY(10), numBase(1) {}

std::string CResourcePsychoFire::getType() {
    return "CResourcePsychoFire";
}

void CResourcePsychoFire::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    if (param.colour(color) || param.count("num_base", numBase)) {
        return;
    }
    if (param.is("num_x")) numX = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
    if (param.is("num_y")) numY = patternCount(param.asInteger(), kLargestKeptCount, kFullCount);
}

void CResourcePsychoFire::init() {
    cells = FireGrid(numX, numY);
    cells.seed(numBase);
}

void CResourcePsychoFire::start() {}

void CResourcePsychoFire::deInit() {}

void CResourcePsychoFire::play(float songTime) {
    // Song time of the last rise, shared by every fire.
    static float t = 0;

    // The grid drawn is the one init made (at most the full count each way), whatever the
    // counts say now.
    const unsigned columns = cells.columns();
    const unsigned rows = cells.rows();
    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    float xEdges[kFullCount + 1];
    float yEdges[kFullCount + 1];
    fillEdges(xEdges, -width / 2, width, columns);
    fillEdges(yEdges, -height / 2, height / 2, rows);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    renderer->enableBlend();

    cells.addFuel();
    if (songTime - t > kRisePeriod) {
        cells.rise();
        t = songTime;
    }

    // Each quad shades from its own colour on the left to its right neighbour's.
    renderer->beginShapeQuads();
    for (unsigned j = 0; j < rows; ++j) {
        for (unsigned k = 0; k < columns; ++k) {
            const CPoint& cell = cells.at(k, j);
            if (isDark(cell)) continue;
            renderer->setColor(cell);
            renderer->addVertex(xEdges[k], yEdges[j], 0, 0);
            renderer->addVertex(xEdges[k], yEdges[j + 1], 0, 0);
            if (k + 1 < columns) renderer->setColor(cells.at(k + 1, j));
            renderer->addVertex(xEdges[k + 1], yEdges[j + 1], 0, 0);
            renderer->addVertex(xEdges[k + 1], yEdges[j], 0, 0);
        }
    }
    renderer->endShape();

    renderer->disableBlend();
}
