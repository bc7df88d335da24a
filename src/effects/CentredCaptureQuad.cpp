#include "CentredCaptureQuad.h"

#include "CRender.h"
#include "FrameCapture.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of the drawn part: its two window coordinates and the texture coordinates there.
struct AxisSpan {
    double low, high;  // where texture coordinate lowTexture is drawn, and highTexture
    double lowTexture, highTexture;
};

// The axis of a quad from -half to +half whose texture runs from 0 to maxTexture, cut to
// the window's -windowHalf .. windowHalf. False when nothing of it can be drawn.
bool visibleSpan(double half, double windowHalf, double maxTexture, AxisSpan& span) {
    if (half == 0 || std::isnan(half)) return false;
    const double size = std::fabs(half);
    const double kept = std::min(size, windowHalf);
    // The share of the texture, either side of its middle, that the kept part shows; a quad
    // of infinite size shows only the middle.
    const double share = kept / (2 * size);
    span.low = -std::copysign(kept, half);
    span.high = std::copysign(kept, half);
    span.lowTexture = maxTexture * (0.5 - share);
    span.highTexture = maxTexture * (0.5 + share);
    return true;
}

}  // namespace

void addCentredCaptureQuad(CRender& renderer, const FrameCapture& capture, float windowHalfWidth,
                           float windowHalfHeight, double halfX, double halfY) {
    AxisSpan x{}, y{};
    // A capture whose texture was refused (larger than the driver takes) draws nothing.
    if (!capture.ready()) return;
    if (!visibleSpan(halfX, windowHalfWidth, capture.getMaxU(), x) ||
        !visibleSpan(halfY, windowHalfHeight, capture.getMaxV(), y)) {
        return;
    }
    renderer.setTextureCoord(x.lowTexture, y.lowTexture);
    renderer.addVertex(static_cast<float>(x.low), static_cast<float>(y.low), 0, 0);
    renderer.setTextureCoord(x.highTexture, y.lowTexture);
    renderer.addVertex(static_cast<float>(x.high), static_cast<float>(y.low), 0, 0);
    renderer.setTextureCoord(x.highTexture, y.highTexture);
    renderer.addVertex(static_cast<float>(x.high), static_cast<float>(y.high), 0, 0);
    renderer.setTextureCoord(x.lowTexture, y.highTexture);
    renderer.addVertex(static_cast<float>(x.low), static_cast<float>(y.high), 0, 0);
}
