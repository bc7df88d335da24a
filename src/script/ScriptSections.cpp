/*
 * Reads the parts of a parsed <script> element that the player uses: the first element of each
 * section name, with later namesakes gathered as ignored; every child of <config> as a parameter,
 * its name lower-cased to find its key; the last song parameter; and the blending modes of the
 * first <blendings>. The results point into the document, which must outlive them.
 */
#include "ScriptSections.h"

#include "LowerCase.h"
#include "ScriptSource.h"

#include <tinyxml.h>

#include <algorithm>
#include <initializer_list>

std::string sectionNotFound(const std::string& section) {
    return "<" + section + "> node NOT found!";
}

namespace {

// The children of `parent` that one of `names` names and that are not its first, in script order.
std::vector<const TiXmlElement*> laterOfNames(const TiXmlElement& parent, std::initializer_list<const char*> names) {
    std::vector<const TiXmlElement*> later;
    // `seen` holds the names met so far, and an element counts as later only if its name is
    // already there. With children config, globals, config, config, the last two are returned and
    // the first two are not.
    std::vector<std::string> seen;
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& name = child->ValueStr();
        // names holds C strings, and comparing one with the std::string compares characters, not
        // pointers.
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            later.push_back(child);
        } else {
            seen.push_back(name);
        }
    }
    return later;
}

}  // namespace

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
    sections.ignored = laterOfNames(script, {"config", "globals", "resources", "tracks", "timeline"});
    return sections;
}

ConfigParam readConfigParam(const TiXmlElement& param) {
    ConfigParam read;
    read.element = &param;
    // The name is kept as written and lower-cased for the lookup, so "Song" and "SONG" find the
    // same key.
    read.writtenName = attributeText(param, "name");
    read.name = lowerCased(read.writtenName);
    read.value = attributeText(param, "value");
    read.key = findConfigKey(read.name);
    return read;
}

std::vector<ConfigParam> configParams(const TiXmlElement& config) {
    std::vector<ConfigParam> params;
    // Every child element is read, whatever its own name.
    for (const TiXmlElement* param = config.FirstChildElement(); param; param = param->NextSiblingElement()) {
        params.push_back(readConfigParam(*param));
    }
    return params;
}

std::optional<ConfigParam> songParam(const TiXmlElement& config) {
    std::optional<ConfigParam> song;
    for (const ConfigParam& param : configParams(config)) {
        // Each match overwrites the one before, so with two song parameters the second is
        // returned.
        if (param.key && param.key->setting == ConfigSetting::Song) song = param;
    }
    return song;
}

std::vector<BlendingMode> blendingModes(const TiXmlElement& globals) {
    std::vector<BlendingMode> modes;
    const TiXmlElement* blendings = globals.FirstChildElement("blendings");
    if (!blendings) return modes;
    for (const TiXmlElement* mode = blendings->FirstChildElement(); mode; mode = mode->NextSiblingElement()) {
        // Every child of <blendings> becomes a mode, whatever its name; src and dst fill source
        // and destination in that order.
        modes.push_back({mode, attributeText(*mode, "name"), attributeText(*mode, "src"), attributeText(*mode, "dst")});
    }
    return modes;
}

std::vector<const TiXmlElement*> ignoredBlendings(const TiXmlElement& globals) {
    return laterOfNames(globals, {"blendings"});
}
