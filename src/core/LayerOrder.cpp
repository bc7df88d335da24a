#include "LayerOrder.h"

#include "CEffect.h"

#include <utility>

namespace {

bool anyPairOutOfOrder(const std::vector<CEffect*>& effects) {
    for (size_t i = 0; i + 1 < effects.size(); ++i) {
        if (effects[i]->getLayer() > effects[i + 1]->getLayer()) return true;
    }
    return false;
}

}  // namespace

void sortEffectsByLayer(std::vector<CEffect*>& effects) {
    // Bubble passes swap only strictly greater neighbours, which keeps the sort stable.
    do {
        for (size_t i = 0; i + 1 < effects.size(); ++i) {
            if (effects[i]->getLayer() > effects[i + 1]->getLayer()) std::swap(effects[i], effects[i + 1]);
        }
    } while (anyPairOutOfOrder(effects));
}
