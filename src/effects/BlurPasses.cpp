#include "BlurPasses.h"

#include "BlendingParam.h"
#include "ParamReader.h"

BlurPasses::BlurPasses(unsigned largestTimes) : largestTimes(largestTimes) {}

bool BlurPasses::setParam(CRender* renderer, const std::string& name, const std::string& value) {
    ParamReader param(name, value);
    if (param.count("times", times)) {
        if (times == 0) times = 1;
        return true;
    }
    return readBlending(param, renderer, blendEnabled, blendIndex) || param.colour(color) ||
           param.real("inc_x", incX) || param.real("inc_y", incY) || param.flag("clean", clean);
}

void BlurPasses::init(CRender* renderer) {
    capture.create(renderer);
}
