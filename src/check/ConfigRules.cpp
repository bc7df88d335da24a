#include "SectionRules.h"

#include "ConfigKeys.h"
#include "DidYouMean.h"
#include "ElementRules.h"
#include "LowerCase.h"
#include "ScriptSource.h"
#include "ValueRules.h"

#include <tinyxml.h>

#include <cstdlib>

namespace {

std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    for (const ConfigKey& key : configKeys()) names.push_back(key.name);
    return names;
}

void checkSong(CheckContext& context, const std::string& path, SourcePosition where) {
    const DataFiles::Song song = context.files.probeSong(path);
    if (!song.problem.empty()) {
        context.report.error(where, "song \"" + path + "\" " + song.problem,
                             "the player stops loading without a song");
        return;
    }
    context.songPath = path;
    context.songSeconds = song.seconds;
}

void checkFormat(CheckContext& context, const std::string& value, SourcePosition where) {
    if (readScriptFormat(value, context.scriptFormat)) return;
    context.scriptFormat = ScriptFormat::One;
    context.report.warning(where, "unknown format \"" + value + "\": the player plays the script as format 1",
                           "this player knows formats 1 and 2");
}

void checkTempo(CheckContext& context, const std::string& value, SourcePosition where) {
    context.tempo.beatsPerMinute = std::atof(value.c_str());
    if (context.tempo.given()) return;
    context.tempo = ScriptTempo();
    // A text that is no number is told of as a value already.
    if (judgeValue("bpm", ParamKind::Real, value).found()) return;
    context.report.warning(where, "bpm \"" + value + "\" is not positive: modifiers have no beat and bar");
}

}  // namespace

void checkConfig(CheckContext& context, const TiXmlElement& config) {
    bool namesSong = false;
    for (const TiXmlElement* param = config.FirstChildElement(); param; param = param->NextSiblingElement()) {
        checkAttributes(context, *param, {"name", "value"}, "a config parameter");
        const std::string written = attributeText(*param, "name");
        const std::string key = lowerCased(written);
        const std::string value = attributeText(*param, "value");
        const ConfigKey* known = findConfigKey(key);
        if (!known) {
            context.report.warning(positionOfAttribute(*param, "name"),
                                   "unknown config parameter \"" + written + "\": the player ignores it",
                                   didYouMean(key, keyNames()));
            continue;
        }
        const SourcePosition valuePosition = positionOfAttribute(*param, "value");
        checkValue(context, key, known->kind, value, valuePosition);
        switch (known->setting) {
        case ConfigSetting::Name: context.demoName = value; break;
        case ConfigSetting::Format: checkFormat(context, value, valuePosition); break;
        case ConfigSetting::BeatsPerMinute: checkTempo(context, value, valuePosition); break;
        case ConfigSetting::Song:
            namesSong = true;
            checkSong(context, value, valuePosition);
            break;
        default: break;
        }
    }
    if (!namesSong) {
        context.report.error(positionOf(config), "<config> names no \"song\"",
                             "the player stops loading without a song");
    }
}
