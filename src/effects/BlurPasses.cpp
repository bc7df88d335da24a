/*
 * Keeps the pass bound and creates the frame capture on init.
 */
#include "BlurPasses.h"

BlurPasses::BlurPasses(unsigned largestTimes) : largestTimes(largestTimes) {}

void BlurPasses::init(CRender* renderer) {
    capture.create(renderer);
}
