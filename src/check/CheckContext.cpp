#include "CheckContext.h"

#include "CResource.h"

const CheckedResource* CheckContext::findResource(const std::string& id) const {
    for (const CheckedResource& resource : resources) {
        if (resource.id == id) return &resource;
    }
    return nullptr;
}

std::vector<std::string> CheckContext::resourceIds() const {
    std::vector<std::string> ids;
    for (const CheckedResource& resource : resources) ids.push_back(resource.id);
    return ids;
}
