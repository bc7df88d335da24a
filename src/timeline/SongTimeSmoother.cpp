#include "SongTimeSmoother.h"

#include <cmath>

double SongTimeSmoother::follow(double value, double songTime) {
    if (!(seconds > 0)) return value;
    if (!primed || songTime < lastTime) {
        output = value;
    } else if (songTime > lastTime) {
        // The response of y' = (x - y) / seconds to x moving in a straight line from the
        // last value: the old gap decays, and the line's own step is followed but for the
        // part the filter lags behind. Written with expm1, the lag's share stays exact for
        // any time constant, however long: the value holds rather than running away.
        const double elapsed = songTime - lastTime;
        const double passed = elapsed / seconds;
        const double decay = std::exp(-passed);
        const double followed = passed > 0 ? -std::expm1(-passed) / passed : 1.0;
        output = value + (output - lastValue) * decay - (value - lastValue) * followed;
    } else {
        // The same song time again (a repeated frame): nothing passed.
        return output;
    }
    primed = true;
    lastTime = songTime;
    lastValue = value;
    return output;
}
