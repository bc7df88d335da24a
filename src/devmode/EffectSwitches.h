#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

class CEffect;

// An effect of the timeline as a person knows it across reloads: the resource it plays
// and how many effects of that resource come before it in drawing order. A timeline
// edited elsewhere keeps the key, so a muted effect stays muted when the script reloads.
struct EffectKey {
    std::string resourceId;
    unsigned occurrence = 0;

    bool operator<(const EffectKey& other) const {
        return resourceId != other.resourceId ? resourceId < other.resourceId : occurrence < other.occurrence;
    }
    bool operator==(const EffectKey& other) const {
        return resourceId == other.resourceId && occurrence == other.occurrence;
    }
};

// How a person names an effect in a command and in what the mode prints: its resource id,
// and from the resource's second effect on "#N" for its Nth ("smear", "smear#2").
std::string effectName(const EffectKey& key);
// The key of such a name, the id read in lower case as the loader keeps it; false when
// the name is empty or its number is not one of 1 and more.
bool effectKeyNamed(const std::string& name, EffectKey& key);

// The keys of the demo's effects, in drawing order.
std::vector<EffectKey> effectKeys(const std::vector<std::unique_ptr<CEffect>>& effects);

// Mute and solo, as on a mixing desk: a muted effect never plays; while any effect is
// soloed, only the soloed ones play. Soloing also draws no clearing effect unless it is
// soloed too, which shows an effect exactly as it draws.
class EffectSwitches {
public:
    void toggleMute(const EffectKey& key) { toggle(muted, key); }
    void toggleSolo(const EffectKey& key) { toggle(soloed, key); }
    bool isMuted(const EffectKey& key) const { return muted.count(key) > 0; }
    bool isSoloed(const EffectKey& key) const { return soloed.count(key) > 0; }
    bool plays(const EffectKey& key) const { return !isMuted(key) && (soloed.empty() || isSoloed(key)); }
    // Nothing muted or soloed: every effect plays.
    bool allPlay() const { return muted.empty() && soloed.empty(); }

private:
    static void toggle(std::set<EffectKey>& keys, const EffectKey& key);

    std::set<EffectKey> muted;
    std::set<EffectKey> soloed;
};
