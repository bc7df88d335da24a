/*
 * Hands the pixel-filter pass the renderer, a clock shared by every mono-tone filter of the demo,
 * and monoTone as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterMonoTone.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every mono-tone filter of the demo.
struct MonoToneFilters {
    PixelFilterClock clock;
};

}  // namespace

// Clears without blending; only the x of the thresholds point reaches monoTone, while y and z go
// unused.
void CResourceFilterMonoTone::play(float t) {
    filter.play(*renderer, demo->shared<MonoToneFilters>().clock, t, startTime,
                PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint& thresholds) { monoTone(image, thresholds.x); });
}

void CResourceFilterMonoTone::init() {
    filter.init(renderer);
}

void CResourceFilterMonoTone::deInit() {
    filter.deInit();
}

std::string CResourceFilterMonoTone::getType() {
    return "CResourceFilterMonoTone";
}

const ParamTable& CResourceFilterMonoTone::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterMonoTone::filter>()};
    return table;
}
