/*
 * Hands the pixel-filter pass the renderer, a clock shared by every dithering filter of the demo,
 * and dither as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterDithering.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every dithering filter of the demo.
struct DitheringFilters {
    PixelFilterClock clock;
};

}  // namespace

void CResourceFilterDithering::play(float t) {
    // Clears without blending, and this rule ignores the thresholds point.
    filter.play(*renderer, demo->shared<DitheringFilters>().clock, t, startTime,
                PixelFilterPass::ClearMode::withoutBlend, [](PixelImage image, const CPoint&) { dither(image); });
}

void CResourceFilterDithering::init() {
    filter.init(renderer);
}

void CResourceFilterDithering::deInit() {
    filter.deInit();
}

std::string CResourceFilterDithering::getType() {
    return "CResourceFilterDithering";
}

const ParamTable& CResourceFilterDithering::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterDithering::filter>()};
    return table;
}
