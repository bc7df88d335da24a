/*
 * Finds the names of the declared blending modes by scanning the script into a flat list of
 * elements, each holding its parent's index. It walks down from the root to the first globals and
 * then to that element's first blendings. Every element whose parent is that blendings element
 * adds its name attribute, in document order.
 */
#include "DeclaredBlendings.h"

#include "XmlScan.h"

namespace {

// The index of the first element named `name` inside element `parent`; -1 when none.
int firstChild(const std::vector<ScannedElement>& elements, int parent, const std::string& name) {
    // A linear scan in document order, so the first match is the earliest such child.
    for (size_t index = 0; index < elements.size(); ++index) {
        if (elements[index].parent == parent && elements[index].name == name) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace

std::vector<std::string> declaredBlendings(const std::string& scriptText) {
    std::vector<ScannedElement> elements;
    std::string problem;
    std::vector<std::string> names;
    if (!scanXmlElements(scriptText, elements, problem) || elements.empty()) return names;
    // Index 0 is taken as the root element; the empty check above makes sure it exists.
    const int globals = firstChild(elements, 0, "globals");
    const int blendings = globals < 0 ? -1 : firstChild(elements, globals, "blendings");
    if (blendings < 0) return names;
    for (const ScannedElement& mode : elements) {
        if (mode.parent == blendings) names.push_back(attributeValue(scriptText, mode, "name"));
    }
    return names;
}
