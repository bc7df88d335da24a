#include "CResourceDistortRipple.h"

CResourceDistortRipple::CResourceDistortRipple() : distortion(5, 8, 10) {}

void CResourceDistortRipple::play(float t) {
    // One spacing and one set of line tables for every ripple distortion.
    static GridSpacing spacing;
    static GridLines lines;
    const GridDistortionPass& d = distortion;
    distortion.play(*renderer, alpha, spacing, d.numX, d.numY, [&](const GridShape& shape) {
        rippleLines(lines, shape, t, d.radioX, d.radioY, d.periodX, d.periodY);
        drawLineCells(*renderer, lines, shape, d.incX, d.incY);
    });
}

void CResourceDistortRipple::init() {
    distortion.init(renderer);
}

void CResourceDistortRipple::start() {}

void CResourceDistortRipple::deInit() {}

std::string CResourceDistortRipple::getType() {
    return "CResourceDistortRipple";
}

void CResourceDistortRipple::setParam(std::string name, std::string value) {
    distortion.setParam(renderer, name, value);
}
