#pragma once
#include "CRender.h"
#include "ParamReader.h"

// "blending": the mode's table index, looked up once when the name arrives, and the mode
// switched on whatever the lookup finds (an unknown name gives the first declared mode).
// Used for a type's own fields and for the base's custom blending alike.
inline bool readBlending(const ParamReader& param, CRender* renderer, bool& enabled, unsigned& index) {
    if (!param.is("blending")) return false;
    index = static_cast<unsigned>(renderer->getBlending(param.asText()));
    enabled = true;
    return true;
}
