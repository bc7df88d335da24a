#include "LayerOrder.h"

#include "CEffect.h"

#include <algorithm>

void sortEffectsByLayer(std::vector<std::unique_ptr<CEffect>>& effects) {
    std::stable_sort(effects.begin(), effects.end(),
                     [](const std::unique_ptr<CEffect>& a, const std::unique_ptr<CEffect>& b) {
                         return a->getLayer() < b->getLayer();
                     });
}
