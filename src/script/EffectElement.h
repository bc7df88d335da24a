#pragma once
#include "CEffect.h"

#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// An effect element's own attributes as the loader reads them (decimals as atof reads
// them, the layer as atoi does); those it does not write keep the effect's defaults.
struct EffectElement {
    // Lower-cased, as resources are found by it.
    std::string resourceId;
    float start = 0;
    float length = defaultEffectLength;
    bool lengthWritten = false;
    float fadeIn = 0;
    float fadeOut = 0;
    // A negative layer wraps to a huge unsigned one where the effect keeps it.
    int layer = 0;
    // Every attribute as written, names and values, in script order (the loader logs them).
    std::vector<std::pair<std::string, std::string>> attributes;
};

EffectElement readEffectElement(const TiXmlElement& element);
