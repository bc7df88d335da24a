/*
 * Sorts effects by layer; stable_sort keeps the script order of effects that share a layer.
 */
#include "LayerOrder.h"

#include "CEffect.h"

#include <algorithm>

void sortEffectsByLayer(std::vector<CEffect*>& effects) {
    std::stable_sort(effects.begin(), effects.end(),
                     [](CEffect* a, CEffect* b) { return a->getLayer() < b->getLayer(); });
}
