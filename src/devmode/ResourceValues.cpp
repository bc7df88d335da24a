/*
 * Reads the parameter texts of each resource element in a script's resources section, keyed by the
 * id that readResourceElement gives. The path overload parses the file first, drops the parser's
 * problem text and returns an empty map when parsing fails.
 */
#include "ResourceValues.h"

#include "ResourceSetUp.h"
#include "ScriptFile.h"
#include "ScriptSections.h"

#include <tinyxml.h>

ResourceValues readResourceValues(const TiXmlDocument& script) {
    ResourceValues values;
    const TiXmlElement* root = scriptElement(script);
    const TiXmlElement* resources = root ? scriptSections(*root).resources : nullptr;
    if (!resources) return values;
    for (const TiXmlElement* element = resources->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const ResourceElement read = readResourceElement(*element);
        // Effects find the first resource of an id; a later one of the same id is never played.
        if (values.count(read.id)) continue;
        // The entry is made even for an element with no params, so a later element with the same
        // id is still skipped.
        std::map<std::string, std::string>& given = values[read.id];
        for (const WrittenParam& param : read.params) given[param.name] = param.value;
    }
    return values;
}

ResourceValues readResourceValues(const std::string& scriptPath) {
    TiXmlDocument document;
    std::string problem;
    if (!parseScriptFile(scriptPath, document, problem)) return {};
    return readResourceValues(document);
}
