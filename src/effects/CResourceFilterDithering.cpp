#include "CResourceFilterDithering.h"

#include "CRender.h"

void CResourceFilterDithering::play(float t) {
    static PixelFilterClock clock;  // one read-back clock and window size for every dithering filter
    filter.play(*renderer, clock, t, startTime, PixelFilterPass::ClearMode::withoutBlend,
                [](PixelImage image, const CPoint&) { dither(image); });
}

void CResourceFilterDithering::init() {
    filter.init(renderer);
}

void CResourceFilterDithering::start() {}

void CResourceFilterDithering::deInit() {
    filter.deInit();
}

std::string CResourceFilterDithering::getType() {
    return "CResourceFilterDithering";
}

void CResourceFilterDithering::setParam(std::string name, std::string value) {
    filter.setParam(renderer, name, value);
}
