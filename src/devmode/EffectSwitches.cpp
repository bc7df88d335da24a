#include "EffectSwitches.h"

#include "CEffect.h"
#include "CResource.h"

#include <map>

std::vector<EffectKey> effectKeys(const std::vector<std::unique_ptr<CEffect>>& effects) {
    std::vector<EffectKey> keys;
    std::map<std::string, unsigned> seen;
    for (const std::unique_ptr<CEffect>& effect : effects) {
        const std::string id = effect->resource ? effect->resource->getId() : "";
        keys.push_back({id, seen[id]++});
    }
    return keys;
}

void EffectSwitches::toggle(std::set<EffectKey>& keys, const EffectKey& key) {
    if (!keys.erase(key)) keys.insert(key);
}
