#pragma once
#include <optional>
#include <string>
#include <vector>

#include "DevClock.h"
#include "DevOverlay.h"
#include "DroppedEffects.h"
#include "EffectSwitches.h"
#include "ScriptFormat.h"
#include "SongBandCurves.h"
#include "TimelineDrag.h"
#include "TimelineView.h"
#include "TrackCurves.h"

// One effect of the timeline as the panel draws it: a bar on its layer's row.
struct TimelineBar {
    EffectKey key;
    std::string type;
    unsigned layer = 0;
    double start = 0;
    double length = 0;
    double fadeIn = 0;
    double fadeOut = 0;
    // How the player ramps the fades, and whether they reach what the effect shows.
    ScriptFormat format = ScriptFormat::One;
    bool fadesSeen = true;
    bool selected = false;
};

struct TimelineState {
    double songTime = 0;
    double songLength = 0;
    std::optional<LoopRange> loop;
    std::vector<TimelineBar> bars;
    // Effects of the script the loader dropped, drawn crossed out.
    std::vector<DroppedEffect> dropped;
    // A beat of the script's "bpm", on which the grid is drawn and to which seeks and dragged
    // edges snap; 0 without one.
    double beatSeconds = 0;
    std::vector<TrackCurve> tracks;
    // The song's bands, drawn as curves under the layers; none when null.
    const SongBandCurves* bands = nullptr;
};

// A bar dragged and let go: by how much, and to which layer's row.
struct BarDrag {
    EffectKey key;
    BarPart part = BarPart::Body;
    double seconds = 0;
    unsigned layer = 0;
    // Alt held: the edge goes where the mouse let go, off the beats.
    bool free = false;
};

// What a person did on the timeline this frame.
struct TimelineClicks {
    // A click or drag on the ruler: the song time under the mouse, on the nearest beat unless
    // Alt is held.
    std::optional<double> seek;
    std::optional<EffectKey> selected;
    std::optional<BarDrag> dragged;
    std::optional<KeyEdit> keyEdit;
};

// The song time at `x` pixels on a ruler from `left` to `right` showing `from` to `to`,
// kept inside that span.
double timeAtRulerX(float x, float left, float right, double from, double to);
// The x of song time `time` on that ruler.
float rulerXOfTime(double time, float left, float right, double from, double to);

// The timeline below the picture: a time ruler to click and drag on (a seek, frame by frame
// while dragging), the layers as rows with each effect as a bar labelled with its id and
// type and its fades as ramps, the loop range and the playhead. A bar is dragged by its
// body (to another time or row) or its ends; a click selects it. Drawn with Dear ImGui in
// the rectangle it is given. The wheel zooms around the time under the mouse; Shift+wheel and
// a drag with the middle button pan.
class TimelinePanel {
public:
    TimelineClicks draw(const TimelineState& state, const ScreenRect& area);
    // Where the last frame drew the ruler, in window pixels.
    const ScreenRect& ruler() const { return rulerPlace; }
    const TrackCurvesView& trackCurves() const { return curves; }
    // The span of song time the ruler shows.
    const TimeSpan& shown() const { return view; }

private:
    // The drag going on: which part of which bar, and how far the mouse has moved.
    struct Drag {
        EffectKey key;
        BarPart part = BarPart::Body;
        float dx = 0;
        float dy = 0;
    };
    // Zooms and pans with the wheel and the middle button while the mouse is over the panel.
    void moveView(double songLength, float left, float right);

    std::optional<Drag> drag;
    ScreenRect rulerPlace;
    TrackCurvesView curves;
    TimeSpan view;
    // The song length the view was made for: a new one shows the whole song again.
    double viewSongLength = -1;
};
