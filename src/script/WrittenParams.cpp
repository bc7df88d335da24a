/*
 * Turns a resource or effect element into the list of named parameters the loader hands over, with
 * the script position of each name and value. Resource parameters are every attribute followed by
 * the usable child elements. Effect parameters are every child, each with its modifier and smooth
 * attributes looked up. modifierLine rebuilds the effect list to find where a modifier was
 * written.
 */
#include "WrittenParams.h"

#include "ScriptSource.h"

#include <tinyxml.h>

namespace {

// A child's tag name is not checked: any child element with name and value attributes counts. A
// missing attribute gives empty text and the element's own position.
WrittenParam childParam(const TiXmlElement& child) {
    return {attributeText(child, "name"), attributeText(child, "value"), positionOfAttribute(child, "name"),
            positionOfAttribute(child, "value")};
}

}  // namespace

std::vector<WrittenParam> resourceParams(const TiXmlElement& element, std::vector<const TiXmlElement*>* skipped) {
    std::vector<WrittenParam> params;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        // An attribute is name and value at once, so both positions are the attribute's.
        params.push_back({attribute->Name(), attribute->Value(), positionOf(*attribute), positionOf(*attribute)});
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        WrittenParam param = childParam(*child);
        // Children with an empty name or value are dropped here, unlike in effectParams, which
        // keeps every child.
        if (param.name.empty() || param.value.empty()) {
            if (skipped) skipped->push_back(child);
            continue;
        }
        params.push_back(std::move(param));
    }
    return params;
}

std::vector<EffectParam> effectParams(const TiXmlElement& effect) {
    std::vector<EffectParam> params;
    for (const TiXmlElement* child = effect.FirstChildElement(); child; child = child->NextSiblingElement()) {
        EffectParam entry;
        entry.element = child;
        entry.param = childParam(*child);
        entry.modifier = findAttribute(*child, "modifier");
        entry.smooth = findAttribute(*child, "smooth");
        // A present modifier attribute marks the parameter even when its text is empty.
        entry.param.modulated = entry.modifier != nullptr;
        params.push_back(std::move(entry));
    }
    return params;
}

// Rebuilds the whole parameter list on each call. Only the first child with this name and a
// modifier counts, and its element's row is returned, not the attribute's.
int modifierLine(const TiXmlElement& effect, const std::string& parameter) {
    for (const EffectParam& child : effectParams(effect)) {
        if (child.param.name == parameter && child.modifier) return child.element->Row();
    }
    return effect.Row();
}
