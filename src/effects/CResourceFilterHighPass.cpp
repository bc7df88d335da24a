#include "CResourceFilterHighPass.h"

#include "CRender.h"

void CResourceFilterHighPass::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every high-pass filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::thenBlend,
                [](PixelImage image, const CPoint& thresholds) { highPass(image, thresholds.x, thresholds.y, thresholds.z); });
}

void CResourceFilterHighPass::init() {
    filter.init(renderer);
}

void CResourceFilterHighPass::start() {}

void CResourceFilterHighPass::deInit() {
    filter.deInit();
}

std::string CResourceFilterHighPass::getType() {
    return "CResourceFilterHighPass";
}

void CResourceFilterHighPass::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
