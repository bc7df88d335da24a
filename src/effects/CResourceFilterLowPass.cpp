/*
 * Hands the pixel-filter pass the renderer, a clock shared by every low-pass filter of the demo,
 * and lowPass as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterLowPass.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every low-pass filter of the demo.
struct LowPassFilters {
    PixelFilterClock clock;
};

}  // namespace

// Clears without blending; x, y and z of the thresholds point reach lowPass as its three
// thresholds.
void CResourceFilterLowPass::play(float t) {
    filter.play(
        *renderer, demo->shared<LowPassFilters>().clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
        [](PixelImage image, const CPoint& thresholds) { lowPass(image, thresholds.x, thresholds.y, thresholds.z); });
}

void CResourceFilterLowPass::init() {
    filter.init(renderer);
}

void CResourceFilterLowPass::deInit() {
    filter.deInit();
}

std::string CResourceFilterLowPass::getType() {
    return "CResourceFilterLowPass";
}

const ParamTable& CResourceFilterLowPass::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterLowPass::filter>()};
    return table;
}
