/*
 * Reads a resource element into its keyword, id and parameters, and applies those to a fresh
 * resource in the loader's order.
 */
#include "ResourceSetUp.h"

#include "CResource.h"
#include "LowerCase.h"
#include "ScriptSource.h"

#include <tinyxml.h>

ResourceElement readResourceElement(const TiXmlElement& element, std::vector<const TiXmlElement*>* skipped) {
    return {lowerCased(attributeText(element, "type")), lowerCased(attributeText(element, "id")),
            resourceParams(element, skipped)};
}

void setUpResource(CResource& resource, const ResourceElement& element) {
    resource.setId(element.id);
    resource.setCustomBlending(-1);
    // The defaults come before the script's parameters so that a written r, g, b or a takes their
    // place.
    for (const char* component : {"r", "g", "b", "a"}) resource.setParam(component, "1");
    for (const WrittenParam& param : element.params) resource.setParam(param.name, param.value);
}
