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
#include "CResourceRadialBlur.h"
#include "CResourceRadialBlurImproved.h"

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
    {"objectdotmatrix", create<CResourceGeneric>},
    {"objectterrain", create<CResourceGeneric>},
    {"particlesystemsnow", create<CResourceGeneric>},
    {"psychocircles", create<CResourceGeneric>},
    {"psychofire", create<CResourceGeneric>},
    {"psychoplasma", create<CResourceGeneric>},
    {"psychowhitenoise", create<CResourceGeneric>},
    {"radialblur", create<CResourceRadialBlur>},
    {"radialblurimproved", create<CResourceRadialBlurImproved>},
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
