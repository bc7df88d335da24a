#pragma once
#include <cstdint>
#include <string>

class CMusic;

// Gives the song time of each frame. The plain player follows the song being heard; a
// video capture steps by exactly one frame period, however long a frame takes to draw.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The song time of the next frame, in seconds.
    virtual double nextFrameTime() = 0;
};

// The position of the playing song.
class SongClock : public FrameClock {
public:
    explicit SongClock(CMusic& music) : music(music) {}
    double nextFrameTime() override;

private:
    CMusic& music;
};

// Frames per second as a fraction, so that 60000/1001 (59.94) is exact.
struct FrameRate {
    int64_t numerator = 60;
    int64_t denominator = 1;

    double perSecond() const { return double(numerator) / double(denominator); }
    // The song time of frame `frame` after `from`: from + frame / rate, worked out from
    // the whole frame number so that no rounding builds up over a long demo.
    double frameTime(double from, int64_t frame) const;
};

// Reads "60", "60000/1001" or "29.97" (whole hundredths at most); false for anything
// else, zero, negative, or a rate above 1000 frames per second.
bool parseFrameRate(const std::string& text, FrameRate& rate);

// Frame n at from + n / rate.
class SteppedClock : public FrameClock {
public:
    SteppedClock(double from, FrameRate rate) : from(from), rate(rate) {}
    double nextFrameTime() override { return rate.frameTime(from, frame++); }
    // How many frames the clock has given so far.
    int64_t framesGiven() const { return frame; }

private:
    double from;
    FrameRate rate;
    int64_t frame = 0;
};
