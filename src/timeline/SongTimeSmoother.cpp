#include "SongTimeSmoother.h"

#include <cmath>

double SongTimeSmoother::follow(double value, double songTime) {
    if (!(seconds > 0)) return value;
    if (!primed || songTime < lastTime) {
        output = value;
    } else if (songTime > lastTime) {
        // The response of y' = (x - y) / seconds to x rising by `slope` per second from the
        // last value: y follows x less slope x seconds, and the rest of the gap decays.
        const double elapsed = songTime - lastTime;
        const double decay = std::exp(-elapsed / seconds);
        const double lag = (value - lastValue) / elapsed * seconds;
        output = value - lag + (output - lastValue + lag) * decay;
    } else {
        // The same song time again (a repeated frame): nothing passed.
        return output;
    }
    primed = true;
    lastTime = songTime;
    lastValue = value;
    return output;
}
