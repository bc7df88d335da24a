#pragma once

// A one-pole low-pass over song time, with one time constant while the value rises towards
// its input (`attack`) and another while it falls (`release`). Between two frames the input is
// taken to move in a straight line, and the filter's exact answer to that line is the new
// output (the gap to the input changes sign at most once on a line, where the constant
// switches): it depends on the song time that passed, not on how many frames drew it, so an
// input that moves in straight lines between frames of either rate gives the same outputs at
// 24, 30 and 60 frames per second. A first value, or a song time earlier than the last one (a
// seek back), starts afresh at the value, so a seek draws what a fresh start draws. A constant
// of 0 or less (or not a number) follows at once in its direction; both so pass values
// through. An infinite constant holds the value in its direction.
class SongTimeSmoother {
public:
    // `smooth`: the same constant both ways.
    explicit SongTimeSmoother(double seconds = 0) : attack(seconds), release(seconds) {}
    SongTimeSmoother(double attack, double release) : attack(attack), release(release) {}

    double follow(double value, double songTime);

private:
    // The gap (input − output) after `elapsed` seconds of an input moving by `slope` per second.
    double gapAfter(double gap, double slope, double elapsed) const;

    double attack;
    double release;
    bool primed = false;
    double lastTime = 0;
    double lastValue = 0;
    double output = 0;
};
