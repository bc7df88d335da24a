/*
 * Looks up fuzz targets by name in one fixed table. An unknown name yields null, and names are
 * listed in table order.
 */
#include "FuzzTargets.h"

namespace {

struct NamedTarget {
    const char* name;
    FuzzTarget target;
};

// Each name here also needs committed seeds, or the corpus replay fails.
const NamedTarget targets[] = {
    {"script", fuzzScript}, {"pictures", fuzzPictures}, {"heightmap", fuzzHeightMap}, {"modifier", fuzzModifier},
    {"song", fuzzSong},     {"check", fuzzCheck},       {"shader", fuzzShader},
};

}  // namespace

FuzzTarget fuzzTargetNamed(const std::string& name) {
    for (const NamedTarget& named : targets) {
        if (name == named.name) return named.target;
    }
    return nullptr;
}

std::vector<std::string> fuzzTargetNames() {
    std::vector<std::string> names;
    for (const NamedTarget& named : targets) names.emplace_back(named.name);
    return names;
}
