#pragma once
#include "DevOverlay.h"

#include <array>
#include <vector>

// The four components of a colour as a type's parameters name them, in order.
extern const std::array<const char*, 4> colourKeywords;

// Where r, g, b and a stand in `params` when all four are declared colours that a person
// may change (none given by a modifier) and one colour editor shows them; empty otherwise.
std::vector<size_t> oneColourEditor(const std::vector<ParamValue>& params, const ParamTable& table);

// The components that differ between `before` and `after`, as edits of r, g, b and a.
std::vector<ParamEdit> colourEdits(const std::array<float, 4>& before, const std::array<float, 4>& after, bool final);
