/*
 * Picks a band's onsets in one pass. A sliding window keeps the local mean at a constant cost per
 * frame. Each frame is tested against the floor, the mean rule and its neighbours within the gap,
 * and an accepted onset blocks later ones within the gap.
 */
#include "OnsetPicking.h"

#include <algorithm>

std::vector<int> pickOnsets(const std::vector<float>& flux, double loudestLevel, const OnsetRules& rules) {
    std::vector<int> onsets;
    const int count = static_cast<int>(flux.size());
    const double floor = std::max(rules.minimumShare * loudestLevel, rules.minimumRise);
    // A running sum for the local mean, over [frame - meanFrames, frame + meanFrames].
    double windowSum = 0;
    int windowFirst = 0;
    int windowEnd = 0;
    for (int frame = 0; frame < count; ++frame) {
        const int first = std::max(0, frame - rules.meanFrames);
        const int end = std::min(count, frame + rules.meanFrames + 1);
        for (; windowEnd < end; ++windowEnd) windowSum += flux[windowEnd];
        for (; windowFirst < first; ++windowFirst) windowSum -= flux[windowFirst];
        const double rise = flux[frame];
        // The negated test also drops NaN and zero rises.
        if (!(rise > 0) || rise < floor) continue;
        // Near the ends the window is shorter: at frame 0 with meanFrames 10 it spans frames 0 to
        // 10, which is 11 values.
        const double mean = windowSum / (end - first);
        if (rise < rules.aboveMean * mean) continue;
        bool largest = true;
        // An earlier equal rise blocks this one (strict less), while a later equal one does not
        // (less or equal), so a tie goes to the first.
        for (int other = std::max(0, frame - rules.gapFrames); other < frame && largest; ++other) {
            largest = flux[other] < rise;
        }
        for (int other = frame + 1; other <= std::min(count - 1, frame + rules.gapFrames) && largest; ++other) {
            largest = flux[other] <= rise;
        }
        if (!largest) continue;
        // Equal rises further apart than the gap are both onsets; nearer ones keep the first.
        if (!onsets.empty() && frame - onsets.back() <= rules.gapFrames) continue;
        onsets.push_back(frame);
    }
    return onsets;
}
