/*
 * Checks the declared blending modes in script order. For each mode it warns of unknown
 * attributes, of factors the player does not know and of repeated names. It then records every
 * mode, repeats included, so that later rules and the renderer can look modes up by name.
 */
#include "SectionRules.h"

#include "CRenderBlending.h"
#include "DidYouMean.h"
#include "ElementRules.h"
#include "ScriptSections.h"
#include "ScriptSource.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

void checkFactor(CheckContext& context, const TiXmlElement& mode, const char* side, const std::string& factor) {
    // The static list is built on the first call and reused after that.
    static const std::vector<std::string> factors = blendFactorNames();
    if (std::find(factors.begin(), factors.end(), factor) != factors.end()) return;
    context.report.warning(positionOfAttribute(mode, side),
                           "\"" + factor + "\" is not a blend factor: the player reads it as ZERO",
                           didYouMean(factor, factors));
}

}  // namespace

void checkBlendings(CheckContext& context, const TiXmlElement& globals) {
    checkIgnoredRepeats(context, ignoredBlendings(globals));
    for (const BlendingMode& mode : blendingModes(globals)) {
        checkAttributes(context, *mode.element, {"name", "src", "dst"}, "a blending mode");
        checkFactor(context, *mode.element, "src", mode.source);
        checkFactor(context, *mode.element, "dst", mode.destination);
        // The lookup happens before the push, so it finds only earlier declarations. The repeat is
        // still stored, but findBlending keeps returning the first one.
        if (context.findBlending(mode.name)) {
            context.report.warning(positionOfAttribute(*mode.element, "name"),
                                   "blending \"" + mode.name + "\" is declared again: resources use the first one");
        }
        context.blendingModes.push_back(mode);
        // Only the names matter here: resources look their "blending" up by them.
        context.render.addBlending(mode.name, "", "");
    }
}
