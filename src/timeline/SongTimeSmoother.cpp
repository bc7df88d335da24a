#include "SongTimeSmoother.h"

#include <cmath>

double SongTimeSmoother::follow(double value, double songTime) {
    if (!(attack > 0) && !(release > 0)) return value;
    if (!primed || songTime < lastTime) {
        output = value;
    } else if (songTime > lastTime) {
        const double elapsed = songTime - lastTime;
        const double slope = (value - lastValue) / elapsed;
        output = value - gapAfter(lastValue - output, slope, elapsed);
    } else {
        // The same song time again (a repeated frame): nothing passed.
        return output;
    }
    primed = true;
    lastTime = songTime;
    lastValue = value;
    return output;
}

double SongTimeSmoother::gapAfter(double gap, double slope, double elapsed) const {
    // The gap g obeys g' = slope − g / seconds, with the attack's seconds while the input is
    // above the output (g > 0) and the release's below. With constant seconds it heads for
    // slope × seconds: g(t) = slope·s + (g0 − slope·s)·e^(−t/s).
    for (int phase = 0; phase < 2 && elapsed > 0; ++phase) {
        const double direction = gap != 0 ? gap : slope;
        if (direction == 0) return 0;
        const double seconds = direction > 0 ? attack : release;
        if (!(seconds > 0)) {
            // Follows at once: the gap closes, and stays closed while the input keeps going
            // this way; turning back, the other constant takes over from no gap.
            if ((slope > 0) == (direction > 0) || slope == 0) return 0;
            gap = 0;
            continue;
        }
        const double target = slope * seconds;
        // The gap crosses 0 when it heads for the other side: the other constant from there.
        if (attack != release && gap != 0 && target != 0 && (target > 0) != (gap > 0)) {
            const double crossing = seconds * std::log(1.0 - gap / target);
            if (crossing < elapsed) {
                elapsed -= crossing;
                gap = 0;
                continue;
            }
        }
        return target + (gap - target) * std::exp(-elapsed / seconds);
    }
    return gap;
}
