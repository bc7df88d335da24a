#include "CResourceFilterLowPass.h"

#include "CRender.h"

void CResourceFilterLowPass::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every low-pass filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint& thresholds) { lowPass(image, thresholds.x, thresholds.y, thresholds.z); });
}

void CResourceFilterLowPass::init() {
    filter.init(renderer);
}

void CResourceFilterLowPass::start() {}

void CResourceFilterLowPass::deInit() {
    filter.deInit();
}

std::string CResourceFilterLowPass::getType() {
    return "CResourceFilterLowPass";
}

void CResourceFilterLowPass::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
