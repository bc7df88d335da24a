#include "CResourceFilterMidTone.h"

#include "CRender.h"

void CResourceFilterMidTone::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every mid-tone filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint&) { midTone(image); });
}

void CResourceFilterMidTone::init() {
    filter.init(renderer);
}

void CResourceFilterMidTone::start() {}

void CResourceFilterMidTone::deInit() {
    filter.deInit();
}

std::string CResourceFilterMidTone::getType() {
    return "CResourceFilterMidTone";
}

void CResourceFilterMidTone::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
