#include "ScriptSections.h"

#include "ConfigKeys.h"
#include "LowerCase.h"
#include "ScriptSource.h"

#include <tinyxml.h>

std::string sectionNotFound(const std::string& section) {
    return "<" + section + "> node NOT found!";
}

const TiXmlElement* songParam(const TiXmlElement& config) {
    const TiXmlElement* song = nullptr;
    for (const TiXmlElement* param = config.FirstChildElement(); param; param = param->NextSiblingElement()) {
        const ConfigKey* key = findConfigKey(lowerCased(attributeText(*param, "name")));
        if (key && key->setting == ConfigSetting::Song) song = param;
    }
    return song;
}
