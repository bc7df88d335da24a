/*
 * Maps a type keyword to a newly allocated resource by walking a fixed table of keyword and
 * creator pairs. Each creator is one instantiation of a template that allocates the named class
 * with new, so adding a type takes one include and one row. A keyword that matches no row still
 * yields a generic resource, so the caller never receives null.
 */
#include "CResourceFactory.h"

#include "CResourceEmpty.h"
#include "CResourceGeneric.h"
#include "CResourceObjectDotMatrix.h"
#include "CResourceObjectTerrain.h"
#include "CResourceParticleSystemSnow.h"
#include "CResourcePsychoCircles.h"
#include "CResourcePsychoFire.h"
#include "CResourcePsychoPlasma.h"
#include "CResourcePsychoWhiteNoise.h"
#include "CResourceSceneTGForest.h"
#include "CResourceSceneTubeBeginning.h"
#include "CResourceSceneTubeGreetings.h"
#include "CResourceSotgPoints.h"

namespace {

// Instantiated once per class listed below; having no captures or state, its address fits each
// row's plain function pointer.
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
    {"objectdotmatrix", create<CResourceObjectDotMatrix>},
    {"objectterrain", create<CResourceObjectTerrain>},
    {"particlesystemsnow", create<CResourceParticleSystemSnow>},
    {"psychocircles", create<CResourcePsychoCircles>},
    {"psychofire", create<CResourcePsychoFire>},
    {"psychoplasma", create<CResourcePsychoPlasma>},
    {"psychowhitenoise", create<CResourcePsychoWhiteNoise>},
    {"radialblur", create<CResourceGeneric>},
    {"radialblurimproved", create<CResourceGeneric>},
    {"scenetgforest", create<CResourceSceneTGForest>},
    {"scenetubebeginning", create<CResourceSceneTubeBeginning>},
    {"scenetubegreetings", create<CResourceSceneTubeGreetings>},
    {"sotgpoints", create<CResourceSotgPoints>},
};

}  // namespace

// Plain string equality: "Image" matches no row and becomes generic. Rows are tried in table order
// and the first match wins.
CResource* CResourceFactory::createInstance(std::string keyword) {
    for (const ResourceType& entry : kResourceTypes) {
        if (keyword == entry.keyword) return entry.create();
    }
    return new CResourceGeneric();
}
