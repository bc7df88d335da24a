#include "CResourceFilterFlipColors.h"

#include "CRender.h"

void CResourceFilterFlipColors::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every flip-colours filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint&) { flipColors(image); });
}

void CResourceFilterFlipColors::init() {
    filter.init(renderer);
}

void CResourceFilterFlipColors::start() {}

void CResourceFilterFlipColors::deInit() {
    filter.deInit();
}

std::string CResourceFilterFlipColors::getType() {
    return "CResourceFilterFlipColors";
}

void CResourceFilterFlipColors::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
