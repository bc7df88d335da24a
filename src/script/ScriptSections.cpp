#include "ScriptSections.h"

#include "LowerCase.h"
#include "ScriptSource.h"

#include <tinyxml.h>

std::string sectionNotFound(const std::string& section) {
    return "<" + section + "> node NOT found!";
}

const TiXmlElement* scriptElement(const TiXmlDocument& document) {
    return document.FirstChildElement("script");
}

ScriptSections scriptSections(const TiXmlElement& script) {
    ScriptSections sections;
    sections.config = script.FirstChildElement("config");
    sections.globals = script.FirstChildElement("globals");
    sections.resources = script.FirstChildElement("resources");
    sections.tracks = script.FirstChildElement("tracks");
    sections.timeline = script.FirstChildElement("timeline");
    return sections;
}

ConfigParam readConfigParam(const TiXmlElement& param) {
    ConfigParam read;
    read.element = &param;
    read.name = lowerCased(attributeText(param, "name"));
    read.value = attributeText(param, "value");
    read.key = findConfigKey(read.name);
    return read;
}

std::vector<ConfigParam> configParams(const TiXmlElement& config) {
    std::vector<ConfigParam> params;
    for (const TiXmlElement* param = config.FirstChildElement(); param; param = param->NextSiblingElement()) {
        params.push_back(readConfigParam(*param));
    }
    return params;
}

const TiXmlElement* songParam(const TiXmlElement& config) {
    const TiXmlElement* song = nullptr;
    for (const ConfigParam& param : configParams(config)) {
        if (param.key && param.key->setting == ConfigSetting::Song) song = param.element;
    }
    return song;
}

std::vector<BlendingMode> blendingModes(const TiXmlElement& globals) {
    std::vector<BlendingMode> modes;
    const TiXmlElement* blendings = globals.FirstChildElement("blendings");
    if (!blendings) return modes;
    for (const TiXmlElement* mode = blendings->FirstChildElement(); mode; mode = mode->NextSiblingElement()) {
        modes.push_back({attributeText(*mode, "name"), attributeText(*mode, "src"), attributeText(*mode, "dst")});
    }
    return modes;
}
