#pragma once
#include <algorithm>
#include <optional>

// The two loop marks as a range of song time, earliest first.
struct LoopRange {
    double start = 0;
    double end = 0;
};

// The development mode's transport, as arithmetic on song times: the song's position
// while it plays, a held time while paused, seeks kept inside the song, and a loop
// between two marks. The session moves the song to match what it decides.
class DevClock {
public:
    // A loop shorter than this is no loop: two marks set in one frame.
    static constexpr double shortestLoop = 0.05;

    explicit DevClock(double songLength = 0) : length(songLength) {}

    // After loading again, the song may have another length.
    void setSongLength(double seconds) { length = seconds; }
    double songLength() const { return length; }

    bool isPaused() const { return paused; }
    // The song time of the next frame: where the song is while it plays, the held time
    // while paused. The song reads its position in whole milliseconds, cut down, so just
    // after a seek it may read a little before the time sought: no frame shows a time
    // before the one the song was last started from.
    double frameTime(double songPosition) const { return paused ? held : std::max(songPosition, playingFrom); }
    // Holds the time where the song is now.
    void pause(double songPosition);
    // Plays on; returns the song time to play from: the held time, or the start (the
    // loop's when it is on) when the song was held at its end.
    double resume();
    // Where a seek from `from` by `seconds` lands: inside the song.
    double seekTarget(double from, double seconds) const;
    // The song now stands at `time` (a seek, a reload): held there while paused, played
    // from there otherwise.
    void moveTo(double time);

    void markLoopIn(double time);
    void markLoopOut(double time);
    // Switches the loop on or off. It stays off, and false is returned, while the marks
    // make no range.
    bool toggleLoop();
    bool isLooping() const { return looping; }
    // The range of the two marks, when both are set and far enough apart.
    std::optional<LoopRange> loopRange() const;

    // Where the song, playing at `songPosition`, jumps to: the loop's start once it
    // reaches the loop's end; nothing while it plays on.
    std::optional<double> loopRestart(double songPosition) const;
    // The song has played to its end.
    bool reachedEnd(double songPosition) const { return length > 0 && songPosition >= length; }

private:
    double clamped(double time) const;

    double length;
    bool paused = false;
    double held = 0;
    double playingFrom = 0;
    std::optional<double> loopIn;
    std::optional<double> loopOut;
    bool looping = false;
};
