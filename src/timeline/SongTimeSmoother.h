#pragma once

// A one-pole low-pass over song time with a time constant of `seconds`. Between two frames the
// input is taken to move in a straight line, and the filter's exact answer to that line is
// the new output: it depends on the song time that passed, not on how many frames drew it, so
// an input that moves in straight lines between frames of either rate gives the same outputs
// at 30 and at 60 frames per second. A first value, or a song time earlier than the last one
// (a seek back), starts afresh at the value, so a seek draws what a fresh start draws.
// Seconds of 0 or less, or not a number, pass values through; an infinite time constant
// holds the first value.
class SongTimeSmoother {
public:
    explicit SongTimeSmoother(double seconds = 0) : seconds(seconds) {}

    double follow(double value, double songTime);

private:
    double seconds;
    bool primed = false;
    double lastTime = 0;
    double lastValue = 0;
    double output = 0;
};
