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
    // above the output (g > 0) and the release's below. With constant seconds s:
    // g(t) = g0·e^(−t/s) + slope·t·(1 − e^(−t/s)) / (t/s). Written with expm1, the second
    // term stays exact for any s, however long (an infinite s gives g0 + slope·t: the output
    // holds), where slope·s would overflow or cancel.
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
        // The gap crosses 0 when the input heads the other way: the other constant from there.
        if (attack != release && gap != 0 && slope != 0 && (slope > 0) != (gap > 0)) {
            // Where g(t) = 0: t = s·ln(1 − g0 / (slope·s)); for an infinite s, −g0 / slope.
            const double crossing = std::isinf(seconds) ? -gap / slope : seconds * std::log1p(-gap / (slope * seconds));
            if (crossing < elapsed) {
                elapsed -= crossing;
                gap = 0;
                continue;
            }
        }
        const double passed = elapsed / seconds;
        const double followed = passed > 0 ? -std::expm1(-passed) / passed : 1.0;
        return gap * std::exp(-passed) + slope * elapsed * followed;
    }
    return gap;
}
