/*
 * Looks for an effect with no "length" attribute that names something close to "length", and notes
 * that the effect then plays for the default length. Attributes are searched first, then the
 * effect's parameter children. Only the first match is noted, so each effect gets at most one
 * note.
 */
#include "EffectRules.h"

#include "CEffect.h"
#include "DidYouMean.h"
#include "ScriptSource.h"
#include "WrittenParams.h"

#include <tinyxml.h>

namespace {

const char* const lengthName = "length";

// "lenght", "Length", "lenth": close enough to be a slip, but not the name itself.
bool looksLikeLength(const std::string& name) {
    // With "length" as the only candidate, closestName accepts a case-only difference or up to
    // max(length)/3 edits. "lenght" (6 letters, 2 edits allowed) is one swap away, and "lenth" is
    // one deletion away, so both are matched. The exact name is excluded.
    return name != lengthName && closestName(name, {lengthName}) == lengthName;
}

void noteDefaultLength(CheckContext& context, SourcePosition where, const std::string& written, const char* hint) {
    context.report.note(where,
                        "\"" + written + "\" is not read as the length: the effect plays for " +
                            shownNumber(defaultEffectLength) + " s, to the end of any song",
                        hint);
}

}  // namespace

void noteMisspeltLength(CheckContext& context, const TiXmlElement& effect) {
    // An effect that gives "length" properly needs no note.
    if (findAttribute(effect, lengthName)) return;
    for (const TiXmlAttribute* attribute = effect.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (!looksLikeLength(attribute->Name())) continue;
        noteDefaultLength(context, positionOf(*attribute), attribute->Name(), "write length=\"SECONDS\"");
        return;
    }
    for (const EffectParam& child : effectParams(effect)) {
        const WrittenParam& param = child.param;
        // A parameter child named exactly "length" also counts, since a child is not read as the
        // effect's length.
        if (param.name != lengthName && !looksLikeLength(param.name)) continue;
        noteDefaultLength(context, param.namePosition, param.name,
                          "the length is an attribute of the effect: length=\"SECONDS\"");
        return;
    }
}
