#pragma once
#include "CheckContext.h"
#include "TimelinePicture.h"

class TiXmlElement;

// An effect as the check saw it, for the rules that look at the whole timeline.
struct CheckedEffect {
    TimelineBar bar;
    const TiXmlElement* element;
    const CheckedResource* resource;
    // The resource or the effect chooses a blending mode.
    bool choosesBlending;
};
