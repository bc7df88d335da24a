/*
 * Maps a resource's class name back to its script keyword through the factory's table, falling
 * back to the class name itself.
 */
#include "ResourceKeyword.h"

#include "CResource.h"
#include "CResourceFactory.h"

std::string resourceKeyword(CResource& resource) {
    const std::string type = resource.getType();
    for (const ResourceType& known : resourceTypes()) {
        if (type == known.className) return known.keyword;
    }
    return type;
}
