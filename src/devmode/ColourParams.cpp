/*
 * Lets a colour be edited as one unit. It finds the four r, g, b, a parameters when all of them
 * are declared as colour and set without a modifier, and it turns a colour change into edits of
 * single components.
 */
#include "ColourParams.h"

#include <cstdio>
#include <string>

const std::array<const char*, 4> colourKeywords = {"r", "g", "b", "a"};

namespace {

// A component as the inspector writes numbers.
std::string componentText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::vector<size_t> oneColourEditor(const std::vector<ParamValue>& params, const ParamTable& table) {
    std::vector<size_t> places;
    for (const char* keyword : colourKeywords) {
        const ParamDecl* declared = table.find(keyword);
        // Any component that is undeclared, not colour-kind, missing from the values or driven by
        // a modifier returns an empty list, which means no single colour editor.
        if (!declared || declared->kind != ParamKind::Colour) return {};
        size_t place = 0;
        while (place < params.size() && params[place].keyword != keyword) ++place;
        if (place == params.size() || params[place].source == ValueSource::Modifier) return {};
        places.push_back(place);
    }
    return places;
}

std::vector<ParamEdit> colourEdits(const std::array<float, 4>& before, const std::array<float, 4>& after, bool final) {
    std::vector<ParamEdit> edits;
    for (size_t component = 0; component < colourKeywords.size(); ++component) {
        const std::string text = componentText(after[component]);
        // Components are compared as %g prints them, so a change too small to show makes no edit;
        // `final` is passed through unchanged.
        if (text != componentText(before[component])) edits.push_back({colourKeywords[component], text, final});
    }
    return edits;
}
