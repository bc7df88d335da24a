#pragma once
#include "DevOverlay.h"
#include "KeyTrack.h"

#include <optional>
#include <string>
#include <vector>

// One track of the script as the timeline draws it.
struct TrackCurve {
    std::string name;
    std::vector<TrackKey> keys;
};

// Where the last frame drew a key, in window pixels.
struct KeyPlaceShown {
    std::string track;
    double time = 0;
    ScreenRect place;
};

// A key changed on the timeline: moved (in time and value) or removed.
struct KeyEdit {
    std::string track;
    double time = 0;
    bool remove = false;
    double toTime = 0;
    double toValue = 0;
};

// The values a track's lane shows from its bottom to its top: its keys' values, and always
// 0 to 1, so a flat track still has room to be dragged.
struct ValueSpan {
    double low = 0;
    double high = 1;
};
ValueSpan valueSpanOf(const std::vector<TrackKey>& keys);

// Where a key dragged by `seconds` lands: on the nearest beat of `beatSeconds` (none when 0,
// or when `free`, Alt held), never before the song's start.
double draggedKeyTime(double from, double seconds, double beatSeconds, bool free);
// The value of a key dragged up by `pixels` in a lane `laneHeight` pixels high showing `span`.
double draggedKeyValue(double from, float pixels, float laneHeight, const ValueSpan& span);

// The script's tracks below the timeline's rows, one lane each: the curve the player plays
// and its keys, which drag in time and value.
class TrackCurvesView {
public:
    // Draws the lanes from `area.top` between `area.left` and `area.right` (the song from
    // `from` to `to` seconds) and returns their bottom; a key let go or deleted is `edit`.
    float draw(const std::vector<TrackCurve>& tracks, const ScreenRect& area, double from, double to,
               double beatSeconds, std::optional<KeyEdit>& edit);
    // The key under the mouse in the last frame (its track and time), which Delete removes.
    const std::optional<KeyEdit>& keyUnderMouse() const { return hovered; }
    const std::vector<KeyPlaceShown>& keyPlaces() const { return places; }

private:
    struct Drag {
        std::string track;
        double time = 0;
        float dx = 0;
        float dy = 0;
    };
    std::optional<Drag> drag;
    std::optional<KeyEdit> hovered;
    std::vector<KeyPlaceShown> places;
};
