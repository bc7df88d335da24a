#include "CResourceFactory.h"

#include "CResourceEmpty.h"
#include "CResourceGeneric.h"

namespace {

template <typename Type>
CResource* create() {
    return new Type();
}

struct ResourceType {
    const char* keyword;
    CResource* (*create)();
};

// Keyword -> class, searched in this order. Types not written yet are generic.
const ResourceType kResourceTypes[] = {
    {"empty", create<CResourceEmpty>},
    {"colorplane", create<CResourceGeneric>},
    {"image", create<CResourceGeneric>},
    {"imagesequence", create<CResourceGeneric>},
    {"boxblur", create<CResourceGeneric>},
    {"distortpolar", create<CResourceGeneric>},
    {"distortripple", create<CResourceGeneric>},
    {"distortsine", create<CResourceGeneric>},
    {"filterdithering", create<CResourceGeneric>},
    {"filterflipcolors", create<CResourceGeneric>},
    {"filterhighpass", create<CResourceGeneric>},
    {"filterlowpass", create<CResourceGeneric>},
    {"filtermidtone", create<CResourceGeneric>},
    {"filtermonotone", create<CResourceGeneric>},
    {"motionblur", create<CResourceGeneric>},
    {"objectdotmatrix", create<CResourceGeneric>},
    {"objectterrain", create<CResourceGeneric>},
    {"particlesystemsnow", create<CResourceGeneric>},
    {"psychocircles", create<CResourceGeneric>},
    {"psychofire", create<CResourceGeneric>},
    {"psychoplasma", create<CResourceGeneric>},
    {"psychowhitenoise", create<CResourceGeneric>},
    {"radialblur", create<CResourceGeneric>},
    {"radialblurimproved", create<CResourceGeneric>},
    {"scenetgforest", create<CResourceGeneric>},
    {"scenetubebeginning", create<CResourceGeneric>},
    {"scenetubegreetings", create<CResourceGeneric>},
    {"sotgpoints", create<CResourceGeneric>},
};

}  // namespace

CResource* CResourceFactory::createInstance(std::string keyword) {
    for (const ResourceType& entry : kResourceTypes) {
        if (keyword == entry.keyword) return entry.create();
    }
    return new CResourceGeneric();
}
