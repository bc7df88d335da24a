#include "SectionRules.h"

#include "CRenderBlending.h"
#include "DidYouMean.h"
#include "ElementRules.h"
#include "ScriptSource.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

void checkFactor(CheckContext& context, const TiXmlElement& mode, const char* side) {
    const std::string factor = attributeText(mode, side);
    static const std::vector<std::string> factors = blendFactorNames();
    if (std::find(factors.begin(), factors.end(), factor) != factors.end()) return;
    context.report.warning(positionOfAttribute(mode, side),
                           "\"" + factor + "\" is not a blend factor: the player reads it as ZERO",
                           didYouMean(factor, factors));
}

}  // namespace

void checkBlendings(CheckContext& context, const TiXmlElement& globals) {
    checkOnlyFirst(context, globals, "blendings");
    const TiXmlElement* blendings = globals.FirstChildElement("blendings");
    if (!blendings) return;
    for (const TiXmlElement* mode = blendings->FirstChildElement(); mode; mode = mode->NextSiblingElement()) {
        checkAttributes(context, *mode, {"name", "src", "dst"}, "a blending mode");
        checkFactor(context, *mode, "src");
        checkFactor(context, *mode, "dst");
        const std::string name = attributeText(*mode, "name");
        std::vector<std::string>& declared = context.blendingNames;
        if (std::find(declared.begin(), declared.end(), name) != declared.end()) {
            context.report.warning(positionOfAttribute(*mode, "name"),
                                   "blending \"" + name + "\" is declared again: resources use the first one");
        }
        declared.push_back(name);
        context.blendingFactors.push_back({attributeText(*mode, "src"), attributeText(*mode, "dst")});
        // Only the names matter here: resources look their "blending" up by them.
        context.render.addBlending(name, "", "");
    }
}
