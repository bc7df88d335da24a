#include "CResourceDistortPolar.h"

#include "DemoContext.h"

namespace {

// What every polar distortion of the demo shares: the cell spacing the first frame of any
// of them fixes, and the line tables rewritten on every frame.
struct PolarDistortions {
    GridSpacing spacing;
    GridLines lines;
};

}  // namespace

CResourceDistortPolar::CResourceDistortPolar() : distortion(5, 98, 100) {}

void CResourceDistortPolar::play(float t) {
    PolarDistortions& shared = demo->shared<PolarDistortions>();
    GridLines& lines = shared.lines;
    const GridDistortionPass& d = distortion;
    distortion.play(*renderer, alpha, shared.spacing, d.numX, d.numY, [&](const GridShape& shape) {
        polarLines(lines, shape, t, d.radioX, d.periodX, d.periodY);
        drawLineCells(*renderer, lines, shape, d.incX, d.incY);
    });
}

void CResourceDistortPolar::init() {
    distortion.init(renderer);
}

void CResourceDistortPolar::deInit() {
    distortion.capture.release();
}

std::string CResourceDistortPolar::getType() {
    return "CResourceDistortPolar";
}

const ParamTable& CResourceDistortPolar::params() const {
    static const ParamTable table{gridDistortionParams<&CResourceDistortPolar::distortion>(
        "5", {true, 0, 98, false, "anything else becomes 100"})};
    return table;
}
