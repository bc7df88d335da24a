/*
 * Hands the pixel-filter pass the renderer, a clock shared by every mid-tone filter of the demo,
 * and midTone as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterMidTone.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every mid-tone filter of the demo.
struct MidToneFilters {
    PixelFilterClock clock;
};

}  // namespace

// Clears without blending, and the thresholds point goes unused.
void CResourceFilterMidTone::play(float t) {
    filter.play(*renderer, demo->shared<MidToneFilters>().clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint&) { midTone(image); });
}

void CResourceFilterMidTone::init() {
    filter.init(renderer);
}

void CResourceFilterMidTone::deInit() {
    filter.deInit();
}

std::string CResourceFilterMidTone::getType() {
    return "CResourceFilterMidTone";
}

const ParamTable& CResourceFilterMidTone::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterMidTone::filter>()};
    return table;
}
