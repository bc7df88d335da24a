/*
 * Linear lookups over the context's resources and blending modes, kept in the order they were
 * added.
 */
#include "CheckContext.h"

#include "CResource.h"

const CheckedResource* CheckContext::findResource(const std::string& id) const {
    // The first match is returned, so an id repeated later is never found.
    for (const CheckedResource& resource : resources) {
        if (resource.id == id) return &resource;
    }
    return nullptr;
}

const BlendingMode* CheckContext::findBlending(const std::string& name) const {
    // As with resources, the first declaration of a name wins, in line with the warning
    // checkBlendings gives for repeats.
    for (const BlendingMode& mode : blendingModes) {
        if (mode.name == name) return &mode;
    }
    return nullptr;
}

std::vector<std::string> CheckContext::blendingNames() const {
    std::vector<std::string> names;
    for (const BlendingMode& mode : blendingModes) names.push_back(mode.name);
    return names;
}

std::vector<std::string> CheckContext::resourceIds() const {
    std::vector<std::string> ids;
    for (const CheckedResource& resource : resources) ids.push_back(resource.id);
    return ids;
}
