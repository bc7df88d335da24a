#include "TimelinePanel.h"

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
// The side of a fade's handle, in pixels.
const float fadeHandle = 6;

// A tick every this many seconds keeps labels apart at any zoom.
double tickStep(double seconds, float pixels) {
    const double steps[] = {0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300};
    for (const double step : steps) {
        if (pixels * step / seconds >= 60) return step;
    }
    return 600;
}

}  // namespace

double timeAtRulerX(float x, float left, float right, double from, double to) {
    if (right <= left) return from;
    const double fraction = std::clamp(double(x - left) / double(right - left), 0.0, 1.0);
    return from + fraction * (to - from);
}

float rulerXOfTime(double time, float left, float right, double from, double to) {
    if (to <= from) return left;
    return left + static_cast<float>((time - from) / (to - from)) * (right - left);
}

TimelineClicks TimelinePanel::draw(const TimelineState& state, const ScreenRect& area) {
    TimelineClicks clicks;
    ImGui::SetNextWindowPos(ImVec2(area.left, area.top), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(area.right - area.left, area.bottom - area.top), ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (!ImGui::Begin("timeline", nullptr, flags)) {
        ImGui::End();
        return clicks;
    }
    const double from = 0;
    const double to = std::max(state.songLength, 1.0);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float left = origin.x;
    const float right = origin.x + width;
    ImDrawList* draw = ImGui::GetWindowDrawList();

    // The ruler: a click seeks, a drag scrubs.
    ImGui::InvisibleButton("ruler", ImVec2(width, rulerHeight));
    rulerPlace = {left, origin.y, right, origin.y + rulerHeight};
    if (ImGui::IsItemActive()) clicks.seek = timeAtRulerX(ImGui::GetIO().MousePos.x, left, right, from, to);
    const double step = tickStep(to - from, width);
    for (double tick = 0; tick <= to; tick += step) {
        const float x = rulerXOfTime(tick, left, right, from, to);
        draw->AddLine(ImVec2(x, origin.y + rulerHeight - 6), ImVec2(x, origin.y + rulerHeight), tickColour);
        char label[16];
        std::snprintf(label, sizeof label, "%g", tick);
        draw->AddText(ImVec2(x + 2, origin.y), tickColour, label);
    }

    // One row per layer in drawing order, lowest first.
    std::map<unsigned, int> rowOfLayer;
    for (const TimelineBar& bar : state.bars) rowOfLayer[bar.layer] = 0;
    for (const DroppedEffect& effect : state.dropped) rowOfLayer[effect.layer] = 0;
    int row = 0;
    for (auto& entry : rowOfLayer) entry.second = row++;
    const float rowsTop = origin.y + rulerHeight + 4;
    std::vector<unsigned> layers;
    for (const auto& entry : rowOfLayer) layers.push_back(entry.first);
    const double secondsPerPixel = (to - from) / width;
    for (const TimelineBar& bar : state.bars) {
        const float top = rowsTop + rowOfLayer[bar.layer] * rowHeight;
        const float x0 = rulerXOfTime(bar.start, left, right, from, to);
        const float x1 = std::max(rulerXOfTime(bar.start + bar.length, left, right, from, to), x0 + 2);
        const ImVec2 low(x0, top + 1);
        const ImVec2 high(std::min(x1, right), top + rowHeight - 1);
        ImGui::PushID(effectName(bar.key).c_str());
        // The ends are grips a few pixels wide; the body is what lies between them.
        const float grip = std::min(5.0f, (high.x - low.x) / 3);
        // The fades' handles are small squares on the bar's top edge, above the parts below.
        const float fadeInX = rulerXOfTime(bar.start + bar.fadeIn, left, right, from, to);
        const float fadeOutX = rulerXOfTime(bar.start + bar.length - bar.fadeOut, left, right, from, to);
        const float below = low.y + fadeHandle;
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
            ImGui::SetCursorScreenPos(ImVec2(part.from, part.top));
            ImGui::InvisibleButton(part.id, ImVec2(std::max(part.to - part.from, 1.0f), partHeight));
            if (part.part != BarPart::Body && ImGui::IsItemHovered()) {
                ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
            }
            if (ImGui::IsItemActive()) {
                const ImVec2 moved = ImGui::GetMouseDragDelta(0, 0.0f);
                drag = Drag{bar.key, part.part, moved.x, moved.y};
            } else if (ImGui::IsItemDeactivated() && drag && drag->key == bar.key && drag->part == part.part) {
                const bool moved = std::abs(drag->dx) > 2 || std::abs(drag->dy) > rowHeight / 2;
                if (!moved) {
                    clicks.selected = bar.key;
                } else {
                    const int row =
                        std::clamp(rowOfLayer[bar.layer] + static_cast<int>(std::lround(drag->dy / rowHeight)), 0,
                                   static_cast<int>(layers.size()) - 1);
                    clicks.dragged =
                        BarDrag{bar.key, part.part, drag->dx * secondsPerPixel,
                                part.part == BarPart::Body ? layers[row] : bar.layer, ImGui::GetIO().KeyAlt};
                }
                drag.reset();
            }
        }
        ImGui::PopID();
        draw->AddRectFilled(low, high, bar.selected ? selectedBarColour : barColour);
        // The fades as ramps: the dark part is what the fade takes away.
        if (bar.fadeIn > 0) draw->AddTriangleFilled(low, ImVec2(fadeInX, low.y), ImVec2(x0, high.y), fadeColour);
        if (bar.fadeOut > 0) {
            draw->AddTriangleFilled(ImVec2(fadeOutX, low.y), ImVec2(high.x, low.y), high, fadeColour);
        }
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
    const float rowsBottom = curves.draw(state.tracks, {left, rowsTop + std::max(row, 1) * rowHeight, right, 0}, from,
                                         to, state.beatSeconds, clicks.keyEdit);
    if (state.loop) {
        draw->AddRectFilled(ImVec2(rulerXOfTime(state.loop->start, left, right, from, to), origin.y),
                            ImVec2(rulerXOfTime(state.loop->end, left, right, from, to), rowsBottom), loopColour);
    }
    const float playhead = rulerXOfTime(state.songTime, left, right, from, to);
    draw->AddLine(ImVec2(playhead, origin.y), ImVec2(playhead, rowsBottom), playheadColour, 2);
    ImGui::SetCursorScreenPos(ImVec2(left, rowsBottom));
    ImGui::Dummy(ImVec2(width, 1));
    ImGui::End();
    return clicks;
}
