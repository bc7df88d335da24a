#include "CaptureRange.h"

#include <cmath>

int64_t CaptureRange::sampleAt(int64_t frame) const {
    // frame / rate seconds = frame * denominator / numerator, split into whole seconds and
    // a remainder so the products stay inside 64 bits for any rate the parser accepts.
    const int64_t scaled = frame * rate.denominator;
    const int64_t wholeSeconds = scaled / rate.numerator;
    const int64_t remainder = scaled % rate.numerator;
    const int64_t remainderSamples = (2 * remainder * sampleRate + rate.numerator) / (2 * rate.numerator);
    return std::llround(from * sampleRate) + wholeSeconds * sampleRate + remainderSamples;
}

CaptureRange makeCaptureRange(double from, double end, FrameRate rate, int sampleRate) {
    CaptureRange range;
    range.from = from;
    range.rate = rate;
    range.sampleRate = sampleRate;
    if (!(end > from)) return range;
    // A first guess from the length, then settled on the exact frame times.
    int64_t frames = static_cast<int64_t>(std::ceil((end - from) * rate.perSecond()));
    while (frames > 0 && range.frameTime(frames - 1) >= end) --frames;
    while (range.frameTime(frames) < end) ++frames;
    range.frames = frames;
    return range;
}
