/*
 * Hands the pixel-filter pass the renderer, a clock shared by every high-pass filter of the demo,
 * and highPass as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterHighPass.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every high-pass filter of the demo.
struct HighPassFilters {
    PixelFilterClock clock;
};

}  // namespace

// The only filter among these that clears and then blends; x, y and z of the thresholds point
// reach highPass as its three thresholds.
void CResourceFilterHighPass::play(float t) {
    filter.play(
        *renderer, demo->shared<HighPassFilters>().clock, t, startTime, PixelFilterPass::ClearMode::thenBlend,
        [](PixelImage image, const CPoint& thresholds) { highPass(image, thresholds.x, thresholds.y, thresholds.z); });
}

void CResourceFilterHighPass::init() {
    filter.init(renderer);
}

void CResourceFilterHighPass::deInit() {
    filter.deInit();
}

std::string CResourceFilterHighPass::getType() {
    return "CResourceFilterHighPass";
}

const ParamTable& CResourceFilterHighPass::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterHighPass::filter>()};
    return table;
}
