#include "CResourceFactory.h"

#include "CResourceBoxBlur.h"
#include "CResourceColorPlane.h"
#include "CResourceDistortPolar.h"
#include "CResourceDistortRipple.h"
#include "CResourceDistortSine.h"
#include "CResourceEmpty.h"
#include "CResourceFilterDithering.h"
#include "CResourceFilterFlipColors.h"
#include "CResourceFilterHighPass.h"
#include "CResourceFilterLowPass.h"
#include "CResourceFilterMidTone.h"
#include "CResourceFilterMonoTone.h"
#include "CResourceGeneric.h"
#include "CResourceImage.h"
#include "CResourceImageSequence.h"
#include "CResourceMotionBlur.h"
#include "CResourceObjectDotMatrix.h"
#include "CResourceObjectTerrain.h"
#include "CResourceParticleSystemSnow.h"
#include "CResourcePsychoCircles.h"
#include "CResourcePsychoFire.h"
#include "CResourcePsychoPlasma.h"
#include "CResourcePsychoWhiteNoise.h"
#include "CResourceRadialBlur.h"
#include "CResourceRadialBlurImproved.h"
#include "CResourceShader.h"
#include "CResourceSceneTGForest.h"
#include "CResourceSceneTubeBeginning.h"
#include "CResourceSceneTubeGreetings.h"
#include "CResourceSotgPoints.h"

namespace {

template <typename Type>
std::unique_ptr<CResource> create() {
    return std::make_unique<Type>();
}

}  // namespace

// Keyword -> class, searched in this order; any other keyword gives a generic resource.
const std::vector<ResourceType>& resourceTypes() {
    static const std::vector<ResourceType> types = {
        {"empty", create<CResourceEmpty>},
        {"colorplane", create<CResourceColorPlane>},
        {"image", create<CResourceImage>},
        {"imagesequence", create<CResourceImageSequence>},
        {"boxblur", create<CResourceBoxBlur>},
        {"distortpolar", create<CResourceDistortPolar>},
        {"distortripple", create<CResourceDistortRipple>},
        {"distortsine", create<CResourceDistortSine>},
        {"filterdithering", create<CResourceFilterDithering>},
        {"filterflipcolors", create<CResourceFilterFlipColors>},
        {"filterhighpass", create<CResourceFilterHighPass>},
        {"filterlowpass", create<CResourceFilterLowPass>},
        {"filtermidtone", create<CResourceFilterMidTone>},
        {"filtermonotone", create<CResourceFilterMonoTone>},
        {"motionblur", create<CResourceMotionBlur>},
        {"objectdotmatrix", create<CResourceObjectDotMatrix>},
        {"objectterrain", create<CResourceObjectTerrain>},
        {"particlesystemsnow", create<CResourceParticleSystemSnow>},
        {"psychocircles", create<CResourcePsychoCircles>},
        {"psychofire", create<CResourcePsychoFire>},
        {"psychoplasma", create<CResourcePsychoPlasma>},
        {"psychowhitenoise", create<CResourcePsychoWhiteNoise>},
        {"radialblur", create<CResourceRadialBlur>},
        {"radialblurimproved", create<CResourceRadialBlurImproved>},
        {"scenetgforest", create<CResourceSceneTGForest>},
        {"scenetubebeginning", create<CResourceSceneTubeBeginning>},
        {"scenetubegreetings", create<CResourceSceneTubeGreetings>},
        {"sotgpoints", create<CResourceSotgPoints>},
        {"shader", create<CResourceShader>, ScriptFormat::Two},
    };
    return types;
}

std::unique_ptr<CResource> CResourceFactory::createInstance(const std::string& keyword, ScriptFormat format) const {
    for (const ResourceType& entry : resourceTypes()) {
        if (keyword == entry.keyword && entry.knownIn(format)) return entry.create();
    }
    return std::make_unique<CResourceGeneric>();
}
