/*
 * Lists the parameter attributes that each script format allows, so the reader and the checker
 * share one list. It also reads format two's smoothing attributes from a <param> element into the
 * effect.
 */
#include "ModifierResponse.h"

#include "CEffect.h"

#include <tinyxml.h>

#include <cstdlib>

const std::vector<std::string>& effectParamAttributes(ScriptFormat format) {
    static const std::vector<std::string> formatOne = {"name", "value", "modifier"};
    static const std::vector<std::string> formatTwo = {"name", "value", "modifier", "smooth", "attack", "release"};
    return format == ScriptFormat::Two ? formatTwo : formatOne;
}

const std::vector<std::string>& responseAttributes() {
    static const std::vector<std::string> names = {"smooth", "attack", "release"};
    return names;
}

void readModifierResponse(const TiXmlElement& param, const std::string& name, CEffect& effect) {
    const char* smooth = param.Attribute("smooth");
    const char* attack = param.Attribute("attack");
    const char* release = param.Attribute("release");
    // With no smoothing attribute present, the effect's response is left untouched.
    if (!smooth && !attack && !release) return;
    // smooth fills whichever side is missing; for example, smooth="0.5" with attack="0.1" gives
    // attack 0.1 and release 0.5. Without smooth, a missing side is 0.
    const float both = smooth ? static_cast<float>(std::atof(smooth)) : 0.0f;
    effect.setResourceAttributeResponse(name, attack ? static_cast<float>(std::atof(attack)) : both,
                                        release ? static_cast<float>(std::atof(release)) : both);
}
