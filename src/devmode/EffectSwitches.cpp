/*
 * Turns effect keys into names and back, derives the keys of a demo's effects in drawing order,
 * and flips a key in or out of the mute or solo set.
 */
#include "EffectSwitches.h"

#include "CDemo.h"
#include "CEffect.h"
#include "CResource.h"

#include <cstdlib>
#include <map>

std::string effectName(const EffectKey& key) {
    // The occurrence counts from 0 and the name from 1: occurrence 1 of "smear" is "smear#2".
    return key.occurrence == 0 ? key.resourceId : key.resourceId + "#" + std::to_string(key.occurrence + 1);
}

bool effectKeyNamed(const std::string& name, EffectKey& key) {
    const size_t mark = name.find('#');
    key.resourceId = CDemo::strtolower(name.substr(0, mark));
    key.occurrence = 0;
    if (key.resourceId.empty()) return false;
    if (mark == std::string::npos) return true;
    const std::string number = name.substr(mark + 1);
    char* end = nullptr;
    const long nth = std::strtol(number.c_str(), &end, 10);
    // "smear#" fails on the empty number, "smear#2a" on the trailing text and "smear#0" on nth <
    // 1.
    if (number.empty() || *end != '\0' || nth < 1 || nth > 1000000) return false;
    key.occurrence = static_cast<unsigned>(nth - 1);
    return true;
}

std::vector<EffectKey> effectKeys(const std::vector<std::unique_ptr<CEffect>>& effects) {
    std::vector<EffectKey> keys;
    std::map<std::string, unsigned> seen;
    for (const std::unique_ptr<CEffect>& effect : effects) {
        const std::string id = effect->resource ? effect->resource->getId() : "";
        // seen[id]++ gives 0 to the first effect of a resource and then 1, 2 and so on. Effects
        // without a resource share the empty id and are counted among themselves.
        keys.push_back({id, seen[id]++});
    }
    return keys;
}

void EffectSwitches::toggle(std::set<EffectKey>& keys, const EffectKey& key) {
    // erase returns 0 when the key was absent, and only then is the key inserted.
    if (!keys.erase(key)) keys.insert(key);
}
