#pragma once
#include <optional>
#include <string>
#include <vector>

#include "DevClock.h"
#include "DevOverlay.h"
#include "EffectSwitches.h"

// One effect of the timeline as the panel draws it: a bar on its layer's row.
struct TimelineBar {
    EffectKey key;
    std::string type;
    unsigned layer = 0;
    double start = 0;
    double length = 0;
    double fadeIn = 0;
    double fadeOut = 0;
    bool selected = false;
};

struct TimelineState {
    double songTime = 0;
    double songLength = 0;
    std::optional<LoopRange> loop;
    std::vector<TimelineBar> bars;
};

// What a person did on the timeline this frame.
struct TimelineClicks {
    // A click or drag on the ruler: the song time under the mouse.
    std::optional<double> seek;
    std::optional<EffectKey> selected;
};

// The song time at `x` pixels on a ruler from `left` to `right` showing `from` to `to`,
// kept inside that span.
double timeAtRulerX(float x, float left, float right, double from, double to);
// The x of song time `time` on that ruler.
float rulerXOfTime(double time, float left, float right, double from, double to);

// The timeline below the picture: a time ruler to click and drag on (a seek, frame by frame
// while dragging), the layers as rows with each effect as a bar labelled with its id and
// type and its fades as ramps, the loop range and the playhead. Drawn with Dear ImGui in
// the rectangle it is given.
class TimelinePanel {
public:
    TimelineClicks draw(const TimelineState& state, const ScreenRect& area);
    // Where the last frame drew the ruler, in window pixels.
    const ScreenRect& ruler() const { return rulerPlace; }

private:
    ScreenRect rulerPlace;
};
