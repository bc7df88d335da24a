/*
 * Builds the points that form the top edge of an effect's bar on a timeline. The points are the
 * two ends of the visible window plus 49 evenly spaced samples across each fade, sorted and then
 * evaluated with the fade formula that the script format selects. Scenes get a flat line at alpha
 * 1.
 */
#include "FadeOutline.h"

#include "CResource.h"
#include "Fades.h"
#include "ResourceNeeds.h"

#include <algorithm>

namespace {

// Points inside each fade: enough for a smooth ramp at any zoom a timeline offers.
const int stepsInAFade = 48;

// Format two ramps linearly and format one uses the ratio form; both helpers take the same
// arguments.
float alphaAt(const FadeTiming& timing, float t) {
    if (timing.format == ScriptFormat::Two) {
        return linearFadeAlpha(t, timing.start, timing.length, timing.fadeIn, timing.fadeOut);
    }
    return ratioFadeAlpha(t, timing.start, timing.length, timing.fadeIn, timing.fadeOut);
}

}  // namespace

bool fadesReachDrawing(const CResource& resource) {
    // A resource that lists other resources among its needs plays them, so its own fades never
    // reach the drawing.
    return resource.needs().resourceIds.empty();
}

std::vector<std::pair<double, double>> fadeOutline(const FadeTiming& timing, double end) {
    const double barEnd = static_cast<double>(timing.start) + timing.length;
    const double last = std::min(barEnd, end);
    // When no fade is seen, two points at full alpha from the start to the cut-off end are enough.
    if (!timing.fadesSeen) return {{timing.start, 1.0}, {last, 1.0}};
    std::vector<double> times = {timing.start, last};
    auto addWindow = [&](double from, double to) {
        // i runs from 0 to 48 inclusive, so each window adds 49 samples that include both edges;
        // for example, start 10 and fadeIn 2 give 10, about 10.042, and so on up to 12.
        for (int i = 0; i <= stepsInAFade; ++i) times.push_back(from + (to - from) * i / stepsInAFade);
    };
    if (timing.fadeIn != 0) addWindow(timing.start, static_cast<double>(timing.start) + timing.fadeIn);
    if (timing.fadeOut != 0) addWindow(barEnd - timing.fadeOut, barEnd);
    std::sort(times.begin(), times.end());
    std::vector<std::pair<double, double>> outline;
    for (double t : times) {
        // This drops samples past `end`, such as a fade-out that `end` cuts off; points repeated
        // at the edges are kept.
        if (t < timing.start || t > last) continue;
        outline.push_back({t, alphaAt(timing, static_cast<float>(t))});
    }
    return outline;
}
