/*
 * Draws the timeline window. From the top down it holds a ruler that seeks, one row of bars per
 * layer over beat lines, the crossed-out dropped effects, the song's band curves and the tracks
 * drawn by `curves`, with the loop span and playhead over them all. TimelinePanel keeps the
 * visible span `view` between frames and resets it when the song length changes. It also keeps
 * `drag`, which holds the bar part being dragged while the mouse is down. Seeks, selections, drags
 * and key edits are only returned in TimelineClicks for the caller to apply.
 */
#include "TimelinePanel.h"

#include "FadeOutline.h"
#include "ScriptFormat.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const float rulerHeight = 22;
const float rowHeight = 20;
const ImU32 barColour = IM_COL32(70, 110, 170, 255);
const ImU32 selectedBarColour = IM_COL32(210, 150, 60, 255);
const ImU32 fadeColour = IM_COL32(20, 20, 30, 150);
const ImU32 playheadColour = IM_COL32(255, 80, 70, 255);
const ImU32 loopColour = IM_COL32(90, 200, 120, 60);
const ImU32 tickColour = IM_COL32(150, 150, 150, 255);
const ImU32 droppedColour = IM_COL32(230, 90, 80, 255);
const ImU32 fadeHandleColour = IM_COL32(235, 235, 235, 200);
const ImU32 beatColour = IM_COL32(255, 255, 255, 22);
const ImU32 barLineColour = IM_COL32(255, 255, 255, 60);
// The bands' curves, low bands warm and high bands cool.
const ImU32 bandColours[spectrumBandCount] = {
    IM_COL32(230, 80, 70, 160),   IM_COL32(230, 130, 60, 160), IM_COL32(220, 180, 60, 160), IM_COL32(180, 210, 70, 160),
    IM_COL32(100, 210, 90, 160),  IM_COL32(70, 200, 160, 160), IM_COL32(70, 180, 220, 160), IM_COL32(80, 130, 230, 160),
    IM_COL32(130, 100, 230, 160), IM_COL32(190, 100, 220, 160)};
// The height in pixels of the band-curve strip: a band at 1 touches its top, and a band at 0
// touches its bottom.
const float bandsHeight = 48;
// Beat lines closer than this, in pixels, leave only the bars.
const float closestBeats = 6;
// One wheel step zooms by this much; Shift+wheel pans by this part of the span.
const double zoomStep = 1.25;
const double panStep = 0.1;
// The side of a fade's handle, in pixels.
const float fadeHandle = 6;

// A tick every this many seconds keeps labels apart at any zoom.
double tickStep(double seconds, float pixels) {
    // Picks the first step that puts ticks at least 60 pixels apart: 30 s over 600 px is 20 px per
    // second, so a 2 s step gives 40 px and 5 s (100 px) is taken.
    const double steps[] = {0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300};
    for (const double step : steps) {
        if (pixels * step / seconds >= 60) return step;
    }
    // Spans too wide for every step in the table fall back to ten-minute ticks.
    return 600;
}

// Above the alpha the player gives the bar at each moment, the part the fades take away.
void drawFadeShade(ImDrawList* draw, const TimelineBar& bar, float top, float bottom, float left, float right,
                   const TimeSpan& view) {
    const FadeTiming timing{static_cast<float>(bar.start),
                            static_cast<float>(bar.length),
                            static_cast<float>(bar.fadeIn),
                            static_cast<float>(bar.fadeOut),
                            bar.format,
                            bar.fadesSeen};
    // fadeOutline gives (time, alpha) points up to the view's end; each segment is filled as a
    // quad from the bar's top down to the alpha line.
    const std::vector<std::pair<double, double>> outline = fadeOutline(timing, view.to);
    for (size_t at = 1; at < outline.size(); ++at) {
        const auto& [fromTime, fromAlpha] = outline[at - 1];
        const auto& [toTime, toAlpha] = outline[at];
        // A segment that ends before the view, or is fully opaque at both ends, shades nothing.
        if (toTime < view.from || (fromAlpha >= 1 && toAlpha >= 1)) continue;
        const float x0 = rulerXOfTime(fromTime, left, right, view.from, view.to);
        const float x1 = rulerXOfTime(toTime, left, right, view.from, view.to);
        // Alpha 1 sits at the bar's top and alpha 0 at its bottom, so the quad above the line is
        // what the fade takes away.
        const float y0 = bottom - static_cast<float>(fromAlpha) * (bottom - top);
        const float y1 = bottom - static_cast<float>(toAlpha) * (bottom - top);
        draw->AddQuadFilled(ImVec2(x0, top), ImVec2(x1, top), ImVec2(x1, y1), ImVec2(x0, y0), fadeColour);
    }
}

// The ten bands over the span shown, a point every two pixels, in a strip from `top` down.
void drawBandCurves(ImDrawList* draw, const SongBandCurves& bands, const TimeSpan& view, float left, float right,
                    float top) {
    std::vector<ImVec2> points;
    for (int band = 0; band < spectrumBandCount; ++band) {
        points.clear();
        // Sampling goes by pixel, not by song sample: each point looks up the nearest sample at
        // its x's time, so a zoomed-in view repeats values and a zoomed-out one skips them.
        for (float x = left; x <= right; x += 2) {
            const double time = timeAtRulerX(x, left, right, view.from, view.to);
            points.push_back(ImVec2(x, top + bandsHeight * (1 - bands.at(band, time))));
        }
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), bandColours[band], 0, 1);
    }
}

}  // namespace

// Maps a screen x to song time linearly and clamps it to the ruler: with left 100, right 500, from
// 10 and to 50, x 300 gives 30, and any x past 500 gives 50. A ruler with no width returns `from`.
double timeAtRulerX(float x, float left, float right, double from, double to) {
    if (right <= left) return from;
    const double fraction = std::clamp(double(x - left) / double(right - left), 0.0, 1.0);
    return from + fraction * (to - from);
}

// The inverse of timeAtRulerX, but unclamped: times outside the span land beyond `left` or
// `right`, and the clip rect cuts them off.
float rulerXOfTime(double time, float left, float right, double from, double to) {
    if (to <= from) return left;
    return left + static_cast<float>((time - from) / (to - from)) * (right - left);
}

void TimelinePanel::moveView(double songLength, float left, float right) {
    if (!ImGui::IsWindowHovered()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // Worked out before the view changes, so a middle-button drag pans at the zoom in force when
    // the mouse moved; the width counts as at least one pixel.
    const double secondsPerPixel = view.seconds() / std::max(right - left, 1.0f);
    const float wheel = io.MouseWheel != 0 ? io.MouseWheel : io.MouseWheelH;
    if (wheel != 0 && io.KeyShift) {
        // Shift+wheel shifts the view by a tenth of its span per wheel step, opposite in sign to
        // the wheel.
        view = panned(view, -wheel * panStep * view.seconds(), songLength);
    } else if (wheel != 0) {
        const double pivot = timeAtRulerX(io.MousePos.x, left, right, view.from, view.to);
        // The zoom factor is 1.25 raised to the wheel amount, so two steps give 1.5625, and it
        // pivots on the time under the mouse.
        view = zoomedAround(view, pivot, std::pow(zoomStep, wheel), songLength);
    }
    if (ImGui::IsMouseDragging(ImGuiMouseButton_Middle, 0)) {
        // Pixels become seconds, and the drag delta is reset each frame so that each pan covers
        // only the movement since the last frame.
        view = panned(view, -ImGui::GetMouseDragDelta(ImGuiMouseButton_Middle, 0).x * secondsPerPixel, songLength);
        ImGui::ResetMouseDragDelta(ImGuiMouseButton_Middle);
    }
}

TimelineClicks TimelinePanel::draw(const TimelineState& state, const ScreenRect& area) {
    TimelineClicks clicks;
    ImGui::SetNextWindowPos(ImVec2(area.left, area.top), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(area.right - area.left, area.bottom - area.top), ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    // A collapsed or hidden window still needs End, and it returns no clicks.
    if (!ImGui::Begin("timeline", nullptr, flags)) {
        ImGui::End();
        return clicks;
    }
    // A song shorter than a second, or no song, still gets a one-second timeline.
    const double songLength = std::max(state.songLength, 1.0);
    // Only a new song length resets the view to the whole song; otherwise the zoom and pan carry
    // over between frames.
    if (songLength != viewSongLength) {
        view = {0, songLength};
        viewSongLength = songLength;
    }
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float left = origin.x;
    const float right = origin.x + width;
    moveView(songLength, left, right);
    const double from = view.from;
    const double to = view.to;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Bars, marks and curves partly out of view are cut at the ruler's ends.
    draw->PushClipRect(ImVec2(left, origin.y), ImVec2(right, area.bottom), true);

    // The ruler: a click seeks, a drag scrubs.
    ImGui::InvisibleButton("ruler", ImVec2(width, rulerHeight));
    rulerPlace = {left, origin.y, right, origin.y + rulerHeight};
    if (ImGui::IsItemActive()) {
        const double time = timeAtRulerX(ImGui::GetIO().MousePos.x, left, right, from, to);
        // This is set on every frame the ruler is held, so a drag scrubs. Alt seeks to the exact
        // time under the mouse; otherwise the time is snapped to the beat and kept no later than
        // the song's end.
        clicks.seek = ImGui::GetIO().KeyAlt ? time : std::min(snappedToBeat(time, state.beatSeconds), songLength);
    }
    const double step = tickStep(to - from, width);
    // The first tick is the first multiple of the step at or after `from`: with from 7.3 and a
    // step of 5, the ticks fall at 10, 15 and so on.
    for (double tick = std::ceil(from / step) * step; tick <= to; tick += step) {
        const float x = rulerXOfTime(tick, left, right, from, to);
        draw->AddLine(ImVec2(x, origin.y + rulerHeight - 6), ImVec2(x, origin.y + rulerHeight), tickColour);
        char label[16];
        std::snprintf(label, sizeof label, "%g", tick);
        draw->AddText(ImVec2(x + 2, origin.y), tickColour, label);
    }

    // One row per layer in drawing order, lowest first.
    std::map<unsigned, int> rowOfLayer;
    // Bars and dropped effects on the same layer share a row. The map orders the layers by number
    // and the loop below numbers them, so layers 3, 7 and 9 take rows 0, 1 and 2.
    for (const TimelineBar& bar : state.bars) rowOfLayer[bar.layer] = 0;
    for (const DroppedEffect& effect : state.dropped) rowOfLayer[effect.layer] = 0;
    int row = 0;
    for (auto& entry : rowOfLayer) entry.second = row++;
    const float rowsTop = origin.y + rulerHeight + 4;
    std::vector<unsigned> layers;
    // Looks the other way, from row index to layer, for a body dropped onto another row.
    for (const auto& entry : rowOfLayer) layers.push_back(entry.first);
    const double secondsPerPixel = (to - from) / width;
    const float gridBottom = rowsTop + std::max(static_cast<int>(layers.size()), 1) * rowHeight;
    for (const GridLine& line : beatGrid(view, state.beatSeconds, beatsPerBar, width, closestBeats)) {
        const float x = rulerXOfTime(line.time, left, right, from, to);
        draw->AddLine(ImVec2(x, rowsTop), ImVec2(x, gridBottom), line.barStart ? barLineColour : beatColour);
    }
    for (const TimelineBar& bar : state.bars) {
        // Only the bars in view are laid out and drawn, and the one being dragged.
        const bool dragged = drag && drag->key == bar.key;
        // A dragged bar stays laid out even when it is out of view, so its button keeps being
        // submitted and the drag stays active.
        if (!dragged && (bar.start + bar.length < from || bar.start > to)) continue;
        const float top = rowsTop + rowOfLayer[bar.layer] * rowHeight;
        const float x0 = rulerXOfTime(bar.start, left, right, from, to);
        // Every bar is drawn at least 2 pixels wide, however far the view is zoomed out.
        const float x1 = std::max(rulerXOfTime(bar.start + bar.length, left, right, from, to), x0 + 2);
        const ImVec2 low(x0, top + 1);
        const ImVec2 high(std::min(x1, right), top + rowHeight - 1);
        // The IDs are scoped by the effect's name, so the same part names on different bars do not
        // collide.
        ImGui::PushID(effectName(bar.key).c_str());
        // The ends are grips a few pixels wide; the body is what lies between them.
        const float grip = std::min(5.0f, (high.x - low.x) / 3);
        // The fades' handles are small squares on the bar's top edge, above the parts below.
        const float fadeInX = rulerXOfTime(bar.start + bar.fadeIn, left, right, from, to);
        const float fadeOutX = rulerXOfTime(bar.start + bar.length - bar.fadeOut, left, right, from, to);
        const float below = low.y + fadeHandle;
        // The fade handles take the top fadeHandle pixels of the bar, and the edges and body take
        // the rest, so the two kinds never overlap in height.
        const struct {
            const char* id;
            BarPart part;
            float from, to, top;
        } parts[] = {{"fadein", BarPart::FadeIn, fadeInX - fadeHandle / 2, fadeInX + fadeHandle / 2, low.y},
                     {"fadeout", BarPart::FadeOut, fadeOutX - fadeHandle / 2, fadeOutX + fadeHandle / 2, low.y},
                     {"start", BarPart::StartEdge, low.x, low.x + grip, below},
                     {"body", BarPart::Body, low.x + grip, high.x - grip, below},
                     {"end", BarPart::EndEdge, high.x - grip, high.x, below}};
        for (const auto& part : parts) {
            const float partHeight = part.top == low.y ? fadeHandle : high.y - below;
            // What lies out of view cannot be grabbed.
            const float partFrom = std::max(part.from, left);
            const float partTo = std::min(part.to, right);
            // A part lying wholly outside the ruler gets no button.
            if (partTo < partFrom) continue;
            ImGui::SetCursorScreenPos(ImVec2(partFrom, part.top));
            // Kept at least one pixel wide, because an ImGui button needs a nonzero size.
            ImGui::InvisibleButton(part.id, ImVec2(std::max(partTo - partFrom, 1.0f), partHeight));
            if (part.part != BarPart::Body && ImGui::IsItemHovered()) {
                ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
            }
            if (ImGui::IsItemActive()) {
                // Measured from the press point with no drag threshold, and rebuilt on each frame
                // the button is held, so `drag` always holds the total movement.
                const ImVec2 moved = ImGui::GetMouseDragDelta(0, 0.0f);
                drag = Drag{bar.key, part.part, moved.x, moved.y};
            } else if (ImGui::IsItemDeactivated() && drag && drag->key == bar.key && drag->part == part.part) {
                // The release decides: a move of 2 pixels or less sideways and half a row or less
                // vertically is a click that selects; anything more is a drag.
                const bool moved = std::abs(drag->dx) > 2 || std::abs(drag->dy) > rowHeight / 2;
                if (!moved) {
                    clicks.selected = bar.key;
                } else {
                    // The vertical movement is rounded to whole rows and kept within the rows
                    // there are: dy 45 with rows of 20 moves 2 rows, so row 1 of 3 rows becomes
                    // clamp(3, 0, 2) = 2.
                    const int row =
                        std::clamp(rowOfLayer[bar.layer] + static_cast<int>(std::lround(drag->dy / rowHeight)), 0,
                                   static_cast<int>(layers.size()) - 1);
                    // Pixels become seconds at the current zoom; only a body carries a new layer,
                    // and the Alt state is passed along.
                    clicks.dragged =
                        BarDrag{bar.key, part.part, drag->dx * secondsPerPixel,
                                part.part == BarPart::Body ? layers[row] : bar.layer, ImGui::GetIO().KeyAlt};
                }
                drag.reset();
            }
        }
        ImGui::PopID();
        draw->AddRectFilled(low, high, bar.selected ? selectedBarColour : barColour);
        // The fades as the player ramps them: the dark part is what the fade takes away.
        if (bar.fadeIn != 0 || bar.fadeOut != 0) drawFadeShade(draw, bar, low.y, high.y, left, right, view);
        for (const float handleX : {fadeInX, fadeOutX}) {
            draw->AddRectFilled(ImVec2(handleX - fadeHandle / 2, low.y), ImVec2(handleX + fadeHandle / 2, below),
                                fadeHandleColour);
        }
        const std::string label = effectName(bar.key) + " (" + bar.type + ")";
        draw->PushClipRect(low, high, true);
        draw->AddText(ImVec2(x0 + 3, top + 3), IM_COL32_WHITE, label.c_str());
        draw->PopClipRect();
        // Where the bar would go if let go now.
        if (drag && drag->key == bar.key) {
            const bool fade = drag->part == BarPart::FadeIn || drag->part == BarPart::FadeOut;
            // Decides which ends of the outline follow the mouse: both for the body, one for an
            // edge, and neither for a fade.
            const float shiftStart = drag->part == BarPart::EndEdge || fade ? 0 : drag->dx;
            const float shiftEnd = drag->part == BarPart::StartEdge || fade ? 0 : drag->dx;
            const float shiftRows = drag->part == BarPart::Body ? std::round(drag->dy / rowHeight) * rowHeight : 0;
            draw->AddRect(ImVec2(low.x + shiftStart, low.y + shiftRows), ImVec2(high.x + shiftEnd, high.y + shiftRows),
                          IM_COL32_WHITE, 0, 0, 2);
        }
    }
    // Dropped effects play nowhere: crossed out, with the reason under the mouse.
    for (const DroppedEffect& effect : state.dropped) {
        const float top = rowsTop + rowOfLayer[effect.layer] * rowHeight;
        const float x0 = rulerXOfTime(effect.start, left, right, from, to);
        const float x1 = std::max(rulerXOfTime(effect.start + effect.length, left, right, from, to), x0 + 6);
        const ImVec2 low(x0, top + 1);
        const ImVec2 high(std::min(x1, right), top + rowHeight - 1);
        draw->AddRect(low, high, droppedColour);
        draw->AddLine(low, high, droppedColour, 2);
        draw->AddLine(ImVec2(low.x, high.y), ImVec2(high.x, low.y), droppedColour, 2);
        draw->PushClipRect(low, high, true);
        draw->AddText(ImVec2(x0 + 3, top + 3), droppedColour, effect.resourceId.c_str());
        draw->PopClipRect();
        if (ImGui::IsMouseHoveringRect(low, high)) {
            ImGui::SetTooltip("line %d: %s", effect.line, effect.reason.c_str());
        }
    }
    if (state.bands) drawBandCurves(draw, *state.bands, view, left, right, gridBottom + 2);
    const float bandsBottom = gridBottom + (state.bands ? bandsHeight + 4 : 0);
    // curves.draw gets a zero bottom and returns where its own rows end, and that point bounds the
    // loop span and the playhead.
    const float rowsBottom =
        curves.draw(state.tracks, {left, bandsBottom, right, 0}, from, to, state.beatSeconds, clicks.keyEdit);
    // Drawn after the bars, so the translucent loop tint lies over everything from the ruler down.
    if (state.loop) {
        draw->AddRectFilled(ImVec2(rulerXOfTime(state.loop->start, left, right, from, to), origin.y),
                            ImVec2(rulerXOfTime(state.loop->end, left, right, from, to), rowsBottom), loopColour);
    }
    const float playhead = rulerXOfTime(state.songTime, left, right, from, to);
    draw->AddLine(ImVec2(playhead, origin.y), ImVec2(playhead, rowsBottom), playheadColour, 2);
    draw->PopClipRect();
    // The cursor is moved to the end of the rows and a one-pixel Dummy is submitted, so the
    // window's content reaches that far.
    ImGui::SetCursorScreenPos(ImVec2(left, rowsBottom));
    ImGui::Dummy(ImVec2(width, 1));
    ImGui::End();
    return clicks;
}
