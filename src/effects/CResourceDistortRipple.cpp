#include "CResourceDistortRipple.h"

#include "DemoContext.h"

namespace {

// What every ripple distortion of the demo shares: the cell spacing the first frame of any
// of them fixes, and the line tables rewritten on every frame.
struct RippleDistortions {
    GridSpacing spacing;
    GridLines lines;
};

}  // namespace

CResourceDistortRipple::CResourceDistortRipple() : distortion(5, 8, 10) {}

void CResourceDistortRipple::play(float t) {
    RippleDistortions& shared = demo->shared<RippleDistortions>();
    GridLines& lines = shared.lines;
    const GridDistortionPass& d = distortion;
    distortion.play(*renderer, alpha, shared.spacing, d.numX, d.numY, [&](const GridShape& shape) {
        rippleLines(lines, shape, t, d.radioX, d.radioY, d.periodX, d.periodY);
        drawLineCells(*renderer, lines, shape, d.incX, d.incY);
    });
}

void CResourceDistortRipple::init() {
    distortion.init(renderer);
}

void CResourceDistortRipple::deInit() {
    distortion.capture.release();
}

std::string CResourceDistortRipple::getType() {
    return "CResourceDistortRipple";
}

const ParamTable& CResourceDistortRipple::params() const {
    static const ParamTable table{gridDistortionParams<&CResourceDistortRipple::distortion>(
        "5", {true, 0, 8, false, "anything else becomes 10"})};
    return table;
}
