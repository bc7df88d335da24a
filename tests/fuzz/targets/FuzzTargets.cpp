#include "FuzzTargets.h"

#include <cstring>

FuzzTarget fuzzTargetNamed(const char* name) {
    struct Named {
        const char* name;
        FuzzTarget target;
    };
    static const Named targets[] = {
        {"script", fuzzScript},     {"pictures", fuzzPictures}, {"heightmap", fuzzHeightMap},
        {"modifier", fuzzModifier}, {"song", fuzzSong},         {"check", fuzzCheck},
    };
    for (const Named& named : targets) {
        if (std::strcmp(named.name, name) == 0) return named.target;
    }
    return nullptr;
}
