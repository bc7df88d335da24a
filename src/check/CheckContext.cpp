#include "CheckContext.h"

#include "CResource.h"
#include "ScriptSource.h"

#include <tinyxml.h>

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

const TiXmlAttribute* findAttribute(const TiXmlElement& element, const char* name) {
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (std::string(attribute->Name()) == name) return attribute;
    }
    return nullptr;
}

std::string attributeText(const TiXmlElement& element, const char* name) {
    const char* text = element.Attribute(name);
    return text ? text : "";
}

SourcePosition positionOfAttribute(const TiXmlElement& element, const char* name) {
    const TiXmlAttribute* attribute = findAttribute(element, name);
    return attribute ? positionOf(*attribute) : positionOf(element);
}
