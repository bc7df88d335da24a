#include "Fades.h"

#include <algorithm>

namespace {

// A zero divisor (t = 0 inside a fade-out, or a fade-in ending at time 0) would give NaN,
// so it reads as fully faded out.
float ratio(float numerator, float denominator) {
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

}  // namespace

float ratioFadeAlpha(float t, float start, float length, float fadeIn, float fadeOut) {
    const float fadeInEnd = start + fadeIn;
    if (t <= fadeInEnd && fadeIn != 0.0f) return ratio(t, fadeInEnd);
    const float end = start + length;
    const float fadeOutStart = end - fadeOut;
    if (t >= fadeOutStart && fadeOut != 0.0f) return ratio(fadeOutStart, t);
    return 1.0f;
}

float linearFadeAlpha(float t, float start, float length, float fadeIn, float fadeOut) {
    float alpha = 1.0f;
    if (fadeIn > 0.0f) alpha = std::min(alpha, (t - start) / fadeIn);
    if (fadeOut > 0.0f) alpha = std::min(alpha, (start + length - t) / fadeOut);
    // Outside the window (a caller asking anyway) the ramps would leave 0 to 1.
    return std::clamp(alpha, 0.0f, 1.0f);
}
