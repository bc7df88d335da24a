/*
 * Shows one parameter name as a selectable row; a left click reports it as selected and its
 * right-click menu reports it as tracked, both through `clicks` rather than acting here.
 */
#include "ParamTrackMenu.h"

#include <imgui.h>

void paramNameCell(const std::string& keyword, const std::string& selectedParam, OverlayClicks& clicks) {
    if (ImGui::Selectable(keyword.c_str(), keyword == selectedParam)) clicks.paramSelected = keyword;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("K: a key at the playhead; right-click: track this parameter");
    if (ImGui::BeginPopupContextItem()) {
        if (ImGui::MenuItem("track this parameter")) clicks.paramTracked = keyword;
        ImGui::EndPopup();
    }
}
