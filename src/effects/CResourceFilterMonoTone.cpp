#include "CResourceFilterMonoTone.h"

#include "CRender.h"

void CResourceFilterMonoTone::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every mono-tone filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint& thresholds) { monoTone(image, thresholds.x); });
}

void CResourceFilterMonoTone::init() {
    filter.init(renderer);
}

void CResourceFilterMonoTone::start() {}

void CResourceFilterMonoTone::deInit() {
    filter.deInit();
}

std::string CResourceFilterMonoTone::getType() {
    return "CResourceFilterMonoTone";
}

void CResourceFilterMonoTone::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
