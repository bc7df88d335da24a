#include "PixelFilters.h"

#include "PixelPasses.h"

namespace {

// A float comparison against a whole channel value keeps a run of whole values, so the
// loops get integer bounds. An empty run is 255 to 0.
ByteRuns runsKept(bool (*kept)(int value, float threshold), const float thresholds[3]) {
    ByteRuns runs = {{0, 0, 0, 0}, {255, 255, 255, 255}};  // alpha keeps everything
    for (int channel = 0; channel < 3; ++channel) {
        int lowest = 0, highest = 255;
        while (lowest <= 255 && !kept(lowest, thresholds[channel])) ++lowest;
        while (highest >= lowest && !kept(highest, thresholds[channel])) --highest;
        const bool empty = lowest > highest;
        runs.lowest[channel] = static_cast<unsigned char>(empty ? 255 : lowest);
        runs.highest[channel] = static_cast<unsigned char>(empty ? 0 : highest);
    }
    return runs;
}

bool above(int value, float threshold) {
    return static_cast<float>(value) > threshold;
}
bool below(int value, float threshold) {
    return static_cast<float>(value) < threshold;
}

// The first channel value above the threshold; 256 when there is none.
int firstAbove(float threshold) {
    int value = 0;
    while (value <= 255 && !above(value, threshold)) ++value;
    return value;
}

using Narrow = PixelPasses<16>;

#if defined(__x86_64__) || defined(__i386__)
// The 32-byte loops, built for AVX2 with everything they call inlined into them.
#define WIDE_PASS __attribute__((target("avx2"), flatten))
using Wide = PixelPasses<32>;
bool wide() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}
#else
// Elsewhere the portable width serves alone.
#define WIDE_PASS
using Wide = PixelPasses<16>;
bool wide() {
    return false;
}
#endif

WIDE_PASS void keepRunsWide(PixelImage image, const ByteRuns& runs) {
    Wide::keepRuns(image, runs);
}
WIDE_PASS void flipColorsWide(PixelImage image) {
    Wide::flipColors(image);
}
WIDE_PASS void midToneWide(PixelImage image) {
    Wide::midTone(image);
}
WIDE_PASS void monoToneWide(PixelImage image, int lit) {
    Wide::monoTone(image, lit);
}
WIDE_PASS void ditherWide(PixelImage image) {
    Wide::dither(image);
}

void keepRuns(PixelImage image, const ByteRuns& runs) {
    wide() ? keepRunsWide(image, runs) : Narrow::keepRuns(image, runs);
}

}  // namespace

void highPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    const float thresholds[3] = {thresholdR, thresholdG, thresholdB};
    keepRuns(image, runsKept(above, thresholds));
}

void lowPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    const float thresholds[3] = {thresholdR, thresholdG, thresholdB};
    keepRuns(image, runsKept(below, thresholds));
}

void flipColors(PixelImage image) {
    wide() ? flipColorsWide(image) : Narrow::flipColors(image);
}

void midTone(PixelImage image) {
    wide() ? midToneWide(image) : Narrow::midTone(image);
}

void monoTone(PixelImage image, float thresholdR) {
    const int lit = firstAbove(thresholdR);
    wide() ? monoToneWide(image, lit) : Narrow::monoTone(image, lit);
}

void dither(PixelImage image) {
    wide() ? ditherWide(image) : Narrow::dither(image);
}
