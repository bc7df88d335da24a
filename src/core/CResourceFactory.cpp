/*
 * Maps a script's type keyword to a newly built resource. resourceTypes holds one static table
 * that pairs each keyword with the class name its instances report and with a create function.
 * createInstance walks that table front to back and builds from the first entry whose keyword
 * matches exactly and whose format admits it; anything that falls through becomes a
 * CResourceGeneric, so the caller always gets an object. resourceKeyword reads the same table the
 * other way, turning a class name back into its keyword.
 */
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
#include "CResourceSceneTGForest.h"
#include "CResourceSceneTubeBeginning.h"
#include "CResourceSceneTubeGreetings.h"
#include "CResourceShader.h"
#include "CResourceSotgPoints.h"

namespace {

// Each instantiation gives a table entry a plain function pointer with the same signature, so the
// table needs no code per type; each call returns a fresh, default-constructed object that the
// caller owns.
template <typename Type>
std::unique_ptr<CResource> create() {
    return std::make_unique<Type>();
}

}  // namespace

// Keyword -> class, searched in this order; any other keyword gives a generic resource.
// The class name is what the type's getType() returns.
const std::vector<ResourceType>& resourceTypes() {
    // The function-local static is built on the first call and shared by every later one, and the
    // reference return avoids copying it. The shader entry is the only one that sets a later
    // format, so a format-one script that names "shader" gets a generic resource.
    static const std::vector<ResourceType> types = {
        {"empty", "CResourceEmpty", create<CResourceEmpty>},
        {"colorplane", "CResourceColorPlane", create<CResourceColorPlane>},
        {"image", "CResourceImage", create<CResourceImage>},
        {"imagesequence", "CResourceImageSequence", create<CResourceImageSequence>},
        {"boxblur", "CResourceBoxBlur", create<CResourceBoxBlur>},
        {"distortpolar", "CResourceDistortPolar", create<CResourceDistortPolar>},
        {"distortripple", "CResourceDistortRipple", create<CResourceDistortRipple>},
        {"distortsine", "CResourceDistortSine", create<CResourceDistortSine>},
        {"filterdithering", "CResourceFilterDithering", create<CResourceFilterDithering>},
        {"filterflipcolors", "CResourceFilterFlipColors", create<CResourceFilterFlipColors>},
        {"filterhighpass", "CResourceFilterHighPass", create<CResourceFilterHighPass>},
        {"filterlowpass", "CResourceFilterLowPass", create<CResourceFilterLowPass>},
        {"filtermidtone", "CResourceFilterMidTone", create<CResourceFilterMidTone>},
        {"filtermonotone", "CResourceFilterMonoTone", create<CResourceFilterMonoTone>},
        {"motionblur", "CResourceMotionBlur", create<CResourceMotionBlur>},
        {"objectdotmatrix", "CResourceObjectDotMatrix", create<CResourceObjectDotMatrix>},
        {"objectterrain", "CResourceObjectTerrain", create<CResourceObjectTerrain>},
        {"particlesystemsnow", "CResourceParticleSystemSnow", create<CResourceParticleSystemSnow>},
        {"psychocircles", "CResourcePsychoCircles", create<CResourcePsychoCircles>},
        {"psychofire", "CResourcePsychoFire", create<CResourcePsychoFire>},
        {"psychoplasma", "CResourcePsychoPlasma", create<CResourcePsychoPlasma>},
        {"psychowhitenoise", "CResourcePsychoWhiteNoise", create<CResourcePsychoWhiteNoise>},
        {"radialblur", "CResourceRadialBlur", create<CResourceRadialBlur>},
        {"radialblurimproved", "CResourceRadialBlurImproved", create<CResourceRadialBlurImproved>},
        {"scenetgforest", "CResourceSceneTGForest", create<CResourceSceneTGForest>},
        {"scenetubebeginning", "CResourceSceneTubeBeginning", create<CResourceSceneTubeBeginning>},
        {"scenetubegreetings", "CResourceSceneTubeGreetings", create<CResourceSceneTubeGreetings>},
        {"sotgpoints", "CResourceSotgPoints", create<CResourceSotgPoints>},
        {"shader", "CResourceShader", create<CResourceShader>, ScriptFormat::Two},
    };
    return types;
}

// This is a linear search over the 29 entries, and since the keywords are unique the first match
// is the only one. For example, createInstance("shader", ScriptFormat::One) matches the keyword,
// but knownIn is false because since is Two and format is One, so the loop runs out and the
// fallback below is used.
std::unique_ptr<CResource> CResourceFactory::createInstance(const std::string& keyword, ScriptFormat format) const {
    for (const ResourceType& entry : resourceTypes()) {
        if (keyword == entry.keyword && entry.knownIn(format)) return entry.create();
    }
    // This fallback is reached by any keyword not in the table, including a different spelling in
    // case such as "Image", because the comparison is exact.
    return std::make_unique<CResourceGeneric>();
}
