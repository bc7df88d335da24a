/*
 * Draws each track as a lane of fixed height with its curve, sampled every two pixels through
 * trackValueAt, and its keys as squares over invisible buttons. A key's drag is kept across frames
 * by track name and key time. Only when it is let go past two pixels does draw report a KeyEdit,
 * its time from draggedKeyTime and its value from draggedKeyValue.
 */
#include "TrackCurves.h"

#include "TimelinePanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace {

const float laneHeight = 40;
const float keySize = 7;
const ImU32 laneColour = IM_COL32(30, 34, 44, 255);
const ImU32 curveColour = IM_COL32(120, 200, 230, 255);
const ImU32 keyColour = IM_COL32(240, 220, 120, 255);
const ImU32 labelColour = IM_COL32(170, 170, 170, 255);
// Pixels between the points of a drawn curve.
const float curveStep = 2;

// Maps span.low to 2 pixels above the lane's bottom and span.high to 2 below its top; span 0 to 1,
// top 100 and value 0.5 give 100 + 38 - 18 = 120.
float yOfValue(double value, const ValueSpan& span, float top) {
    const double fraction = (value - span.low) / (span.high - span.low);
    return top + laneHeight - 2 - static_cast<float>(fraction) * (laneHeight - 4);
}

}  // namespace

// Starts at 0 to 1 and only widens, so no keys give 0 to 1 and keys 0.5 and 3 give 0 to 3; the
// span is never narrower than 1.
ValueSpan valueSpanOf(const std::vector<TrackKey>& keys) {
    ValueSpan span;
    for (const TrackKey& key : keys) {
        span.low = std::min(span.low, key.value);
        span.high = std::max(span.high, key.value);
    }
    return span;
}

// E.g. 1.0 moved by 0.3 with half-second beats: 1.3 rounds to 1.5; a result below 0 becomes 0.
double draggedKeyTime(double from, double seconds, double beatSeconds, bool free) {
    double time = from + seconds;
    if (beatSeconds > 0 && !free) time = std::round(time / beatSeconds) * beatSeconds;
    return std::max(time, 0.0);
}

// E.g. 0.2 dragged 18 pixels up in a 36-pixel lane over 0 to 1 gives 0.7.
double draggedKeyValue(double from, float pixels, float height, const ValueSpan& span) {
    if (height <= 0) return from;
    // To a thousandth: a pixel of a lane is more than that of a span of 0 to 1.
    return std::round((from + pixels / height * (span.high - span.low)) * 1000) / 1000;
}

float TrackCurvesView::draw(const std::vector<TrackCurve>& tracks, const ScreenRect& area, double from, double to,
                            double beatSeconds, std::optional<KeyEdit>& edit) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The width counts as at least one pixel, so a collapsed area divides by no zero.
    const double secondsPerPixel = (to - from) / std::max(area.right - area.left, 1.0f);
    float top = area.top + 4;
    // Cleared on each call, so keyUnderMouse and keyPlaces hold only this frame's keys.
    hovered.reset();
    places.clear();
    for (const TrackCurve& track : tracks) {
        const ValueSpan span = valueSpanOf(track.keys);
        draw->AddRectFilled(ImVec2(area.left, top), ImVec2(area.right, top + laneHeight), laneColour);
        std::vector<ImVec2> points;
        for (float x = area.left; x <= area.right; x += curveStep) {
            const double value = trackValueAt(track.keys, timeAtRulerX(x, area.left, area.right, from, to));
            points.emplace_back(x, yOfValue(value, span, top));
        }
        draw->AddPolyline(points.data(), static_cast<int>(points.size()), curveColour, 0, 1.5f);
        draw->AddText(ImVec2(area.left + 3, top + 1), labelColour, track.name.c_str());
        ImGui::PushID(track.name.c_str());
        for (size_t index = 0; index < track.keys.size(); ++index) {
            const TrackKey& key = track.keys[index];
            const ImVec2 centre(rulerXOfTime(key.time, area.left, area.right, from, to),
                                yOfValue(key.value, span, top));
            ImGui::PushID(static_cast<int>(index));
            ImGui::SetCursorScreenPos(ImVec2(centre.x - keySize, centre.y - keySize));
            ImGui::InvisibleButton("key", ImVec2(2 * keySize, 2 * keySize));
            places.push_back({track.name,
                              key.time,
                              {centre.x - keySize, centre.y - keySize, centre.x + keySize, centre.y + keySize}});
            // Matched by track and time, so only the key the drag began on reacts to its release.
            const bool mine = drag && drag->track == track.name && drag->time == key.time;
            if (ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s: %g at %.3f s (drag; Alt off the beats; Delete removes it)", track.name.c_str(),
                                  key.value, key.time);
                hovered = KeyEdit{track.name, key.time, true};
            }
            if (ImGui::IsItemActive()) {
                // A threshold of 0 counts motion from the first pixel.
                const ImVec2 moved = ImGui::GetMouseDragDelta(0, 0.0f);
                drag = Drag{track.name, key.time, moved.x, moved.y};
            } else if (ImGui::IsItemDeactivated() && mine) {
                // A move of 2 pixels or less is a click and edits nothing. dy is negated because
                // screen y grows downward, and laneHeight - 4 is the height yOfValue spreads the
                // span over.
                if (std::abs(drag->dx) > 2 || std::abs(drag->dy) > 2) {
                    edit = KeyEdit{
                        track.name, key.time, false,
                        draggedKeyTime(key.time, drag->dx * secondsPerPixel, beatSeconds, ImGui::GetIO().KeyAlt),
                        draggedKeyValue(key.value, -drag->dy, laneHeight - 4, span)};
                }
                drag.reset();
            }
            ImGui::PopID();
            draw->AddRectFilled(ImVec2(centre.x - keySize / 2, centre.y - keySize / 2),
                                ImVec2(centre.x + keySize / 2, centre.y + keySize / 2), keyColour);
            if (mine) {
                // The outline previews where the key lands; the key's own square stays at its
                // stored time and value.
                const ImVec2 at(centre.x + drag->dx, centre.y + drag->dy);
                draw->AddRect(ImVec2(at.x - keySize / 2, at.y - keySize / 2),
                              ImVec2(at.x + keySize / 2, at.y + keySize / 2), IM_COL32_WHITE, 0, 0, 2);
            }
        }
        ImGui::PopID();
        // Lanes stand 2 pixels apart.
        top += laneHeight + 2;
    }
    return top;
}
