#include "ResourceValues.h"

#include "CDemo.h"
#include "ScriptFile.h"
#include "XmlHelpers.h"

#include <tinyxml.h>

ResourceValues readResourceValues(const TiXmlDocument& script) {
    ResourceValues values;
    const TiXmlElement* root = script.FirstChildElement("script");
    const TiXmlElement* resources = root ? root->FirstChildElement("resources") : nullptr;
    if (!resources) return values;
    for (const TiXmlElement* element = resources->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // Effects find the first resource of an id; a later one of the same id is never played.
        const std::string id = CDemo::strtolower(XmlGetAttribute(element, "id"));
        if (values.count(id)) continue;
        std::map<std::string, std::string>& given = values[id];
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
            given[attribute->Name()] = attribute->Value();
        }
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const std::string name = XmlGetAttribute(child, "name");
            const std::string value = XmlGetAttribute(child, "value");
            if (!name.empty() && !value.empty()) given[name] = value;
        }
    }
    return values;
}

ResourceValues readResourceValues(const std::string& scriptPath) {
    TiXmlDocument document;
    std::string problem;
    if (!parseScriptFile(scriptPath, document, problem)) return {};
    return readResourceValues(document);
}
