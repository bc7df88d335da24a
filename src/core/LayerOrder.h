#pragma once
#include <memory>
#include <vector>

class CEffect;

// Orders the timeline by ascending layer, compared as unsigned numbers. Equal layers
// keep their script order, so two effects on one layer draw in the order written.
void sortEffectsByLayer(std::vector<std::unique_ptr<CEffect>>& effects);
