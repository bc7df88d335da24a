/*
 * Hands the pixel-filter pass the renderer, a clock shared by every flip-colours filter of the
 * demo, and flipColors as its rule. init and deInit only pass through to the filter.
 */
#include "CResourceFilterFlipColors.h"

#include "CRender.h"
#include "DemoContext.h"

namespace {

// One read-back clock and window size for every flip-colours filter of the demo.
struct FlipColourFilters {
    PixelFilterClock clock;
};

}  // namespace

// Clears without blending, and the rule takes no thresholds.
void CResourceFilterFlipColors::play(float t) {
    filter.play(*renderer, demo->shared<FlipColourFilters>().clock, t, startTime,
                PixelFilterPass::ClearMode::withoutBlend, [](PixelImage image, const CPoint&) { flipColors(image); });
}

void CResourceFilterFlipColors::init() {
    filter.init(renderer);
}

void CResourceFilterFlipColors::deInit() {
    filter.deInit();
}

std::string CResourceFilterFlipColors::getType() {
    return "CResourceFilterFlipColors";
}

const ParamTable& CResourceFilterFlipColors::params() const {
    static const ParamTable table{pixelFilterParams<&CResourceFilterFlipColors::filter>()};
    return table;
}
