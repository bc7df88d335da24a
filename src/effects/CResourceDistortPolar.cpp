#include "CResourceDistortPolar.h"

CResourceDistortPolar::CResourceDistortPolar() : distortion(5, 98, 100) {}

void CResourceDistortPolar::play(float t) {
    // One spacing and one set of line tables for every polar distortion.
    static GridSpacing spacing;
    static GridLines lines;
    const GridDistortionPass& d = distortion;
    distortion.play(*renderer, alpha, spacing, d.numX, d.numY, [&](const GridShape& shape) {
        polarLines(lines, shape, t, d.radioX, d.periodX, d.periodY);
        drawLineCells(*renderer, lines, shape, d.incX, d.incY);
    });
}

void CResourceDistortPolar::init() {
    distortion.init(renderer);
}

void CResourceDistortPolar::start() {}

void CResourceDistortPolar::deInit() {}

std::string CResourceDistortPolar::getType() {
    return "CResourceDistortPolar";
}

void CResourceDistortPolar::setParam(std::string name, std::string value) {
    distortion.setParam(renderer, name, value);
}
