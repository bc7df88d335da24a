#include "ResourceKeyword.h"

#include "CResource.h"
#include "CResourceFactory.h"

#include <map>

std::string resourceKeyword(CResource& resource) {
    // Class name -> keyword, from one resource of each type: the types name themselves
    // only through an instance.
    static const std::map<std::string, std::string> keywords = [] {
        std::map<std::string, std::string> byClass;
        for (const ResourceType& type : resourceTypes()) byClass.emplace(type.create()->getType(), type.keyword);
        return byClass;
    }();
    const std::string type = resource.getType();
    const auto found = keywords.find(type);
    return found != keywords.end() ? found->second : type;
}
