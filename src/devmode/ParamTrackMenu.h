#pragma once
#include "DevOverlay.h"

#include <string>

// A parameter's name in the inspector: a click selects it (the parameter `K` keys), a
// right-click offers "track this parameter".
void paramNameCell(const std::string& keyword, const std::string& selectedParam, OverlayClicks& clicks);
