/*
 * Builds the development inspector with Dear ImGui each frame from an OverlayState, and returns
 * what was clicked or edited as OverlayClicks. draw pins one fixed window over the given panel and
 * then draws, in order, the transport line with its problems, the table of playing effects, the
 * spectrum bands and the selected effect's parameters. While drawing the effects it records each
 * row's control rectangles in places, which every draw clears first, so rowPlaces reflects only
 * the last frame. Parameter edits go out as ParamEdit values: live while a control is held, and
 * final once it is let go.
 */
#include "DevOverlay.h"

#include "ColourParams.h"
#include "DevReport.h"
#include "ParamTrackMenu.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>

namespace {

// Error text, warning text, and a dim colour for hints, source notes and the key help.
const ImVec4 problemColour(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 warningColour(1.0f, 0.8f, 0.35f, 1.0f);
const ImVec4 quietColour(0.6f, 0.6f, 0.6f, 1.0f);
// More rows than this would run off a window of the smallest size a demo uses.
const size_t mostEffectRows = 24;
// A script with many problems still leaves room for the rest of the inspector.
const size_t mostProblemRows = 8;

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One value as a field of its kind: numbers drag (Ctrl+click types one), a flag is a box
// to tick, a blending mode is chosen from the declared ones, anything else is typed and kept
// with Enter.
void editValue(const ParamDecl& declared, const std::string& value, const std::vector<std::string>& blendingNames,
               std::vector<ParamEdit>& edits) {
    // The keyword as ID keeps each row's "##" labels apart; every branch below must pop it before
    // returning.
    ImGui::PushID(declared.keyword);
    ImGui::SetNextItemWidth(120);
    bool changed = false;
    std::string edited;
    switch (declared.kind) {
    case ParamKind::Flag: {
        // Only the exact text "yes" shows as ticked. A tick or untick is sent at once as final,
        // because a checkbox has no drag.
        bool on = value == "yes";
        changed = ImGui::Checkbox("##flag", &on);
        edited = on ? "yes" : "no";
        if (changed) edits.push_back({declared.keyword, edited, true});
        ImGui::PopID();
        return;
    }
    case ParamKind::Blending:
        if (ImGui::BeginCombo("##blending", value.c_str())) {
            for (const std::string& name : blendingNames) {
                // Choosing the mode already shown sends nothing; any other choice is final at
                // once.
                if (ImGui::Selectable(name.c_str(), name == value) && name != value) {
                    edits.push_back({declared.keyword, name, true});
                }
            }
            ImGui::EndCombo();
        }
        ImGui::PopID();
        return;
    case ParamKind::Real:
    case ParamKind::Colour: {
        // atof reads text it cannot parse as 0, so such a value starts the drag at 0.
        float number = static_cast<float>(std::atof(value.c_str()));
        const bool bounded = declared.range.bounded;
        const float speed = declared.kind == ParamKind::Colour ? 0.005f : 0.05f;
        // For an unbounded range both limits are 0, which ImGui takes as no clamp. Colour
        // components move 0.005 per pixel, other numbers 0.05.
        changed = ImGui::DragFloat("##number", &number, speed, bounded ? float(declared.range.low) : 0.0f,
                                   bounded ? float(declared.range.high) : 0.0f, "%g");
        edited = numberText(number);
        break;
    }
    case ParamKind::Whole:
    case ParamKind::Count: {
        // atoi likewise gives 0 for unreadable text; at a speed of 0.2 the value moves by one for
        // every five pixels dragged.
        int number = std::atoi(value.c_str());
        changed = ImGui::DragInt("##whole", &number, 0.2f);
        edited = std::to_string(number);
        break;
    }
    default: {
        // The field holds at most 255 characters: snprintf cuts a longer value, and Enter sends
        // the field's text as final.
        char text[256];
        std::snprintf(text, sizeof text, "%s", value.c_str());
        if (ImGui::InputText("##text", text, sizeof text, ImGuiInputTextFlags_EnterReturnsTrue)) {
            edits.push_back({declared.keyword, text, true});
        }
        ImGui::PopID();
        return;
    }
    }
    // Each change during a drag is sent live (final false). When the drag ends, or Ctrl+click
    // typing is confirmed, IsItemDeactivatedAfterEdit sends the last value once more as final.
    if (changed) edits.push_back({declared.keyword, edited, false});
    if (ImGui::IsItemDeactivatedAfterEdit()) edits.push_back({declared.keyword, edited, true});
    ImGui::PopID();
}

// The rectangle of the item just drawn, in the window's pixels, as stored in EffectRowPlace.
ScreenRect lastItemRect() {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    return {min.x, min.y, max.x, max.y};
}

}  // namespace

OverlayClicks DevOverlay::draw(const OverlayState& state) {
    OverlayClicks clicks;
    // Cleared first, so an effect no longer listed leaves no place behind in rowPlaces.
    places.clear();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoResize;
    const ScreenRect& panel = state.panel;
    // ImGuiCond_Always re-applies position and size each frame, so the window follows the panel if
    // it moves or resizes.
    ImGui::SetNextWindowPos(ImVec2(panel.left, panel.top), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(panel.right - panel.left, panel.bottom - panel.top), ImGuiCond_Always);
    if (ImGui::Begin("quorvane dev", nullptr, flags)) {
        drawTransport(state);
        drawEffects(state, clicks);
        drawBands(state);
        drawParams(state, clicks);
    }
    // ImGui needs End even when Begin returned false, so it sits outside the if.
    ImGui::End();
    return clicks;
}

void DevOverlay::drawTransport(const OverlayState& state) {
    // A frame time of zero or less shows 0 fps instead of dividing by zero; 16.7 ms shows about 60
    // fps.
    const double fps = state.frameMilliseconds > 0 ? 1000.0 / state.frameMilliseconds : 0;
    ImGui::Text("%s / %s%s    frame %.1f ms  %.0f fps", shownTime(state.songTime).c_str(),
                shownTime(state.songLength).c_str(), state.paused ? "  paused" : "", state.frameMilliseconds, fps);
    if (state.loop) {
        ImGui::Text("loop %s - %s %s", shownTime(state.loop->start).c_str(), shownTime(state.loop->end).c_str(),
                    state.looping ? "on" : "off");
    }
    drawProblems(state);
    ImGui::TextColored(quietColour, "Space pause  Left/Right 1 s (Shift 10 s)  Home  [ ] L loop  R reload  F1 hide");
}

void DevOverlay::drawProblems(const OverlayState& state) {
    if (state.problems.empty()) return;
    // Every problem not flagged as an error counts as a warning: three problems with one error
    // read "1 error, 2 warnings".
    const int errors = static_cast<int>(std::count_if(state.problems.begin(), state.problems.end(),
                                                      [](const ReloadProblem& problem) { return problem.error; }));
    const int others = static_cast<int>(state.problems.size()) - errors;
    ImGui::Text("problems: %d error%s, %d warning%s", errors, errors == 1 ? "" : "s", others, others == 1 ? "" : "s");
    // Long problem text wraps at about 45 font heights across.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 45);
    // At most mostProblemRows problems are listed; with 11 problems, 8 are shown and "... and 3
    // more" follows.
    const size_t rows = std::min(state.problems.size(), mostProblemRows);
    for (size_t row = 0; row < rows; ++row) {
        const ReloadProblem& problem = state.problems[row];
        ImGui::TextColored(problem.error ? problemColour : warningColour, "%s", problem.text.c_str());
        if (!problem.hint.empty()) ImGui::TextColored(quietColour, "  %s", problem.hint.c_str());
    }
    ImGui::PopTextWrapPos();
    if (rows < state.problems.size()) {
        ImGui::TextColored(quietColour, "... and %zu more, all on standard output", state.problems.size() - rows);
    }
}

void DevOverlay::drawEffects(const OverlayState& state, OverlayClicks& clicks) {
    ImGui::Separator();
    ImGui::Text("playing now: %zu effects (click M to mute, S to solo, the id to see its parameters)",
                state.effects.size());
    const ImGuiTableFlags tableFlags =
        ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;
    // With no effects only the heading line is drawn. A false BeginTable returns before EndTable,
    // which ImGui forbids calling in that case.
    if (state.effects.empty() || !ImGui::BeginTable("effects", 7, tableFlags)) return;
    for (const char* heading : {"M", "S", "layer", "id", "type", "alpha", "ms"}) ImGui::TableSetupColumn(heading);
    ImGui::TableHeadersRow();
    const size_t rows = std::min(state.effects.size(), mostEffectRows);
    for (size_t row = 0; row < rows; ++row) {
        const OverlayEffect& effect = state.effects[row];
        EffectRowPlace place;
        place.key = effect.key;
        // The row index as ID keeps the unnamed checkboxes of each row apart.
        ImGui::PushID(static_cast<int>(row));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // The checkbox ticks a local copy; only the toggle is reported, and the new state comes
        // back through the next OverlayState.
        bool muted = effect.muted;
        if (ImGui::Checkbox("##mute", &muted)) clicks.muteToggled.push_back(effect.key);
        place.mute = lastItemRect();
        ImGui::TableNextColumn();
        bool soloed = effect.soloed;
        if (ImGui::Checkbox("##solo", &soloed)) clicks.soloToggled.push_back(effect.key);
        place.solo = lastItemRect();
        ImGui::TableNextColumn();
        ImGui::Text("%u", effect.layer);
        ImGui::TableNextColumn();
        // Repeated uses of one resource id are numbered from 2: occurrence 0 shows the bare id,
        // and occurrence 1 shows "id #2".
        const std::string name = effect.key.occurrence
                                     ? effect.key.resourceId + " #" + std::to_string(effect.key.occurrence + 1)
                                     : effect.key.resourceId;
        if (ImGui::Selectable(name.c_str(), effect.selected)) clicks.selected = effect.key;
        place.name = lastItemRect();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(effect.type.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("%.2f", effect.alpha);
        ImGui::TableNextColumn();
        ImGui::Text("%.2f", effect.milliseconds);
        ImGui::PopID();
        // Only drawn rows get a place, so rowPlaces holds at most mostEffectRows entries.
        places.push_back(place);
    }
    ImGui::EndTable();
    if (rows < state.effects.size()) ImGui::Text("... and %zu more", state.effects.size() - rows);
}

void DevOverlay::drawBands(const OverlayState& state) {
    ImGui::Separator();
    // Scaled to the loudest band now: a song's bands may all stay far below 1.
    ImGui::PlotHistogram("##bands", state.bands, spectrumBandCount, 0, "bands 0 - 9", 0.0f, FLT_MAX, ImVec2(300, 32));
    std::string values;
    char number[16];
    // Every band is printed with three decimals on one line below the plot.
    for (float band : state.bands) {
        std::snprintf(number, sizeof number, "%.3f ", band);
        values += number;
    }
    ImGui::TextUnformatted(values.c_str());
}

void DevOverlay::drawParams(const OverlayState& state, OverlayClicks& clicks) {
    if (state.selectedTitle.empty()) return;
    ImGui::Separator();
    ImGui::TextUnformatted(state.selectedTitle.c_str());
    if (state.selectedNotPlaying) ImGui::TextColored(quietColour, "not playing now");
    if (state.params.empty()) {
        ImGui::TextColored(quietColour, "no parameters");
        return;
    }
    const ImGuiTableFlags tableFlags = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg;
    if (!ImGui::BeginTable("params", 3, tableFlags)) return;
    // If any parameter is declared, the type has a table, and undeclared keywords are flagged as
    // ignored. A type with no declared parameter flags none of them.
    const bool typeHasTable =
        std::any_of(state.params.begin(), state.params.end(), [](const ParamValue& param) { return param.declared; });
    // Indices of the parameters shown together as one colour editor: the row goes where the first
    // index falls, and the other indices are skipped.
    const std::vector<size_t> colour =
        state.editableParams ? oneColourEditor(state.params, *state.editableParams) : std::vector<size_t>{};
    for (size_t index = 0; index < state.params.size(); ++index) {
        const ParamValue& param = state.params[index];
        if (!colour.empty() && index == colour[0]) {
            editColour(state, colour, clicks);
            continue;
        }
        if (std::find(colour.begin(), colour.end(), index) != colour.end()) continue;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        paramNameCell(param.keyword, state.selectedParam, clicks);
        ImGui::TableNextColumn();
        // Only a keyword the type declares gets a field; without editableParams every value is
        // plain text.
        const ParamDecl* declared = state.editableParams ? state.editableParams->find(param.keyword) : nullptr;
        // A modified value changes every frame: its modifier, not a field, gives it.
        if (declared && param.source != ValueSource::Modifier) {
            editValue(*declared, param.value, state.blendingNames, clicks.edits);
        } else {
            ImGui::TextUnformatted(param.value.c_str());
        }
        ImGui::TableNextColumn();
        if (typeHasTable && !param.declared) {
            ImGui::TextColored(problemColour, "not a parameter of this type: ignored");
        } else {
            ImGui::TextColored(quietColour, "%s", sourceNote(param).c_str());
        }
    }
    ImGui::EndTable();
}

void DevOverlay::editColour(const OverlayState& state, const std::vector<size_t>& places, OverlayClicks& clicks) {
    // Components are read in the order of places; any component that places does not cover stays
    // 0.
    std::array<float, 4> before{};
    for (size_t component = 0; component < places.size(); ++component) {
        before[component] = static_cast<float>(std::atof(state.params[places[component]].value.c_str()));
    }
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted("r g b a");
    ImGui::TableNextColumn();
    std::array<float, 4> after = before;
    ImGui::SetNextItemWidth(220);
    const ImGuiColorEditFlags flags =
        ImGuiColorEditFlags_Float | ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf;
    if (ImGui::ColorEdit4("##colour", after.data(), flags)) {
        // Each change is sent live at once, while the final forms are gathered in colourToKeep
        // across frames.
        const std::vector<ParamEdit> shown = colourEdits(before, after, false);
        clicks.edits.insert(clicks.edits.end(), shown.begin(), shown.end());
        // A component shown live may read back as its new value: keep every one changed so far.
        for (const ParamEdit& kept : colourEdits(before, after, true)) {
            // A component changed again replaces its earlier kept edit, so each keyword appears
            // once with its latest value.
            const auto same = std::find_if(colourToKeep.begin(), colourToKeep.end(),
                                           [&](const ParamEdit& edit) { return edit.keyword == kept.keyword; });
            if (same == colourToKeep.end()) {
                colourToKeep.push_back(kept);
            } else {
                *same = kept;
            }
        }
    }
    // A drag or a typed value goes on while any control is held; once let go, it is kept.
    if (!colourToKeep.empty() && !ImGui::IsAnyItemActive()) {
        // Sent as final in the first frame with no control active, then cleared so they go out
        // only once.
        clicks.edits.insert(clicks.edits.end(), colourToKeep.begin(), colourToKeep.end());
        colourToKeep.clear();
    }
    ImGui::TableNextColumn();
    // The source note shown for the whole colour is the first component's.
    ImGui::TextColored(quietColour, "%s", sourceNote(state.params[places[0]]).c_str());
}
