/*
 * Scans the script text as XML elements, finds the timeline among the children of the first
 * element, and lists each of the timeline's direct children whose lower-cased resource id is not
 * in the given set, with its start, length, layer, source line and a reason.
 */
#include "DroppedEffects.h"

#include "CDemo.h"
#include "XmlScan.h"

#include <cstdlib>

std::vector<DroppedEffect> droppedEffects(const std::string& scriptText, const std::set<std::string>& resourceIds) {
    std::vector<ScannedElement> elements;
    std::string problem;
    std::vector<DroppedEffect> dropped;
    if (!scanXmlElements(scriptText, elements, problem) || elements.empty()) return dropped;
    int timeline = -1;
    for (size_t index = 0; index < elements.size(); ++index) {
        // When several elements qualify, the last one is kept; with none, timeline stays -1 and
        // the next loop skips every element.
        if (elements[index].parent == 0 && elements[index].name == "timeline") timeline = static_cast<int>(index);
    }
    for (const ScannedElement& element : elements) {
        if (timeline < 0 || element.parent != timeline) continue;
        const std::string id = CDemo::strtolower(attributeValue(scriptText, element, "resource"));
        if (resourceIds.count(id)) continue;
        DroppedEffect effect;
        effect.resourceId = id;
        // atof and atoi give 0 for text that holds no number, so an absent start, length or layer
        // reads as 0.
        effect.start = std::atof(attributeValue(scriptText, element, "start").c_str());
        effect.length = std::atof(attributeValue(scriptText, element, "length").c_str());
        // As the loader reads it: a negative layer wraps to a huge one.
        effect.layer = static_cast<unsigned>(std::atoi(attributeValue(scriptText, element, "layer").c_str()));
        effect.line = lineAt(scriptText, element.tagBegin);
        effect.reason = "no resource \"" + id + "\": the loader drops this effect";
        dropped.push_back(effect);
    }
    return dropped;
}
