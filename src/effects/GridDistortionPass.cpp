#include "GridDistortionPass.h"

#include "ParamReader.h"

GridDistortionPass::GridDistortionPass(unsigned defaultCount, int largestKeptCount,
                                       unsigned fallbackCount)
    : numX(defaultCount), numY(defaultCount), largestKeptCount(largestKeptCount),
      fallbackCount(fallbackCount) {}

bool GridDistortionPass::setParam(CRender* renderer, const std::string& name, const std::string& value) {
    ParamReader param(name, value);
    if (param.is("num_x")) {
        numX = clampCellCount(param.asInteger(), largestKeptCount, fallbackCount);
        return true;
    }
    if (param.is("num_y")) {
        numY = clampCellCount(param.asInteger(), largestKeptCount, fallbackCount);
        return true;
    }
    if (param.is("blending")) {
        // Switched on whatever the lookup finds: an unknown name gives the first mode.
        blendIndex = static_cast<unsigned>(renderer->getBlending(value));
        blendEnabled = true;
        return true;
    }
    return param.colour(color) || param.real("inc_x", incX) || param.real("inc_y", incY) ||
           param.real("radio_x", radioX) || param.real("radio_y", radioY) ||
           param.real("period_x", periodX) || param.real("period_y", periodY) ||
           param.flag("clean", clean);
}

void GridDistortionPass::init(CRender* renderer) {
    capture.create(renderer);
}

void drawLineCells(CRender& renderer, const GridLines& lines, const GridShape& shape, float scriptIncX,
                   float scriptIncY) {
    const float incX = boundedCellGrowth(scriptIncX, 2 * shape.halfWidth, shape.nx);
    const float incY = boundedCellGrowth(scriptIncY, 2 * shape.halfHeight, shape.ny);
    for (unsigned i = 0; i < shape.nx; ++i) {
        for (unsigned j = 0; j < shape.ny; ++j) {
            const float left = lines.xv[i] - incX, right = lines.xv[i + 1] + incX;
            const float bottom = lines.yv[j] - incY, top = lines.yv[j + 1] + incY;
            renderer.setTextureCoord(lines.txv[i], lines.tyv[j]);
            renderer.addVertex(left, bottom, 0, 0);
            renderer.setTextureCoord(lines.txv[i + 1], lines.tyv[j]);
            renderer.addVertex(right, bottom, 0, 0);
            renderer.setTextureCoord(lines.txv[i + 1], lines.tyv[j + 1]);
            renderer.addVertex(right, top, 0, 0);
            renderer.setTextureCoord(lines.txv[i], lines.tyv[j + 1]);
            renderer.addVertex(left, top, 0, 0);
        }
    }
}
