/*
 * Reads an effect element's attributes into an EffectElement: the known ones are parsed into
 * fields, and every attribute, known or not, is also kept as written.
 */
#include "EffectElement.h"

#include "LowerCase.h"

#include <tinyxml.h>

#include <cstdlib>

EffectElement readEffectElement(const TiXmlElement& element) {
    EffectElement effect;
    if (const char* resource = element.Attribute("resource")) effect.resourceId = lowerCased(resource);
    // atof gives 0 for text without a leading number, so start="soon" reads as 0.
    if (const char* start = element.Attribute("start")) effect.start = static_cast<float>(std::atof(start));
    if (const char* length = element.Attribute("length")) {
        effect.length = static_cast<float>(std::atof(length));
        // Set even when the written length equals the default, so callers can tell a written
        // length from the default one.
        effect.lengthWritten = true;
    }
    if (const char* fadeIn = element.Attribute("fadein")) effect.fadeIn = static_cast<float>(std::atof(fadeIn));
    if (const char* fadeOut = element.Attribute("fadeout")) effect.fadeOut = static_cast<float>(std::atof(fadeOut));
    if (const char* layer = element.Attribute("layer")) effect.layer = std::atoi(layer);
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        effect.attributes.emplace_back(attribute->Name(), attribute->Value());
    }
    return effect;
}
