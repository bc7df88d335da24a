/*
 * Implements the transport's arithmetic. Every stored time passes through clamped, which keeps it
 * within zero and the song length when that length is known. The loop is worked out from the two
 * marks each time it is asked for, so moving either mark can switch looping off. Pausing and
 * moving set the held time, and resume and moveTo set playingFrom, the floor that frameTime
 * applies while playing.
 */
#include "DevClock.h"

#include <algorithm>
#include <cmath>

double DevClock::clamped(double time) const {
    // NaN and negative times become 0. A length of 0 or less counts as unknown and leaves no upper
    // bound. With length 30, 42 becomes 30.
    if (std::isnan(time) || time < 0) return 0;
    return length > 0 ? std::min(time, length) : time;
}

void DevClock::pause(double songPosition) {
    paused = true;
    held = clamped(songPosition);
}

double DevClock::resume() {
    paused = false;
    const std::optional<LoopRange> range = loopRange();
    // With length 30 and a loop from 10 to 20: held at 12, play resumes at 12; held at 30 with
    // looping on, at 10; held at 30 with looping off, at 0.
    playingFrom = !reachedEnd(held) ? held : looping && range ? range->start : 0;
    return playingFrom;
}

double DevClock::seekTarget(double from, double seconds) const {
    return clamped(from + seconds);
}

void DevClock::moveTo(double time) {
    held = clamped(time);
    playingFrom = held;
}

void DevClock::markLoopIn(double time) {
    loopIn = clamped(time);
    if (!loopRange()) looping = false;
}

void DevClock::markLoopOut(double time) {
    loopOut = clamped(time);
    if (!loopRange()) looping = false;
}

bool DevClock::toggleLoop() {
    // Switching on succeeds only while the marks make a range.
    looping = !looping && loopRange().has_value();
    return looping;
}

std::optional<LoopRange> DevClock::loopRange() const {
    if (!loopIn || !loopOut) return std::nullopt;
    const LoopRange range{std::min(*loopIn, *loopOut), std::max(*loopIn, *loopOut)};
    if (range.end - range.start < shortestLoop) return std::nullopt;
    return range;
}

std::optional<double> DevClock::loopRestart(double songPosition) const {
    if (!looping || paused) return std::nullopt;
    const std::optional<LoopRange> range = loopRange();
    // Jumps once the song is at or past the loop's end.
    if (!range || songPosition < range->end) return std::nullopt;
    return range->start;
}
