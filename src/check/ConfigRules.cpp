/*
 * Checks the parameters of <config> one at a time. Unknown names get a warning with a suggestion,
 * and known ones have their value judged. The name, format, tempo and song are stored in the
 * context for the rules that follow. A config that names no song is an error.
 */
#include "SectionRules.h"

#include "DidYouMean.h"
#include "ElementRules.h"
#include "ScriptSections.h"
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
    // On a problem the context keeps its earlier song path and length, which stay 0 while no song
    // has decoded.
    const DataFiles::Song song = context.files.probeSong(path);
    if (!song.problem.empty()) {
        context.report.error(where, "song \"" + path + "\" " + song.problem, "the player stops loading without a song");
        return;
    }
    context.songPath = path;
    context.songSeconds = song.seconds;
}

void checkFormat(CheckContext& context, const std::string& value, SourcePosition where) {
    // The format is reset to 1 whatever readScriptFormat left, so later rules assume the format
    // the player falls back to.
    if (readScriptFormat(value, context.scriptFormat)) return;
    context.scriptFormat = ScriptFormat::One;
    context.report.warning(where, "unknown format \"" + value + "\": the player plays the script as format 1",
                           "this player knows formats 1 and 2");
}

void checkTempo(CheckContext& context, const std::string& value, SourcePosition where) {
    // atof reads a leading number and gives 0 for text without one: "fast" gives 0.
    context.tempo.beatsPerMinute = std::atof(value.c_str());
    if (context.tempo.given()) return;
    // A tempo that is not given falls back to the default before the warning, so later rules see
    // no tempo.
    context.tempo = ScriptTempo();
    // A text that is no number is told of as a value already.
    if (judgeValue("bpm", ParamKind::Real, value).found()) return;
    context.report.warning(where, "bpm \"" + value + "\" is not positive: modifiers have no beat and bar");
}

}  // namespace

void checkConfig(CheckContext& context, const TiXmlElement& config) {
    bool namesSong = false;
    for (const ConfigParam& param : configParams(config)) {
        checkAttributes(context, *param.element, {"name", "value"}, "a config parameter");
        // A null key means the name is unknown. Such a parameter is skipped after the warning.
        if (!param.key) {
            context.report.warning(positionOfAttribute(*param.element, "name"),
                                   "unknown config parameter \"" + param.writtenName + "\": the player ignores it",
                                   didYouMean(param.name, keyNames()));
            continue;
        }
        const SourcePosition valuePosition = positionOfAttribute(*param.element, "value");
        checkValue(context, param.name, param.key->kind, param.value, valuePosition);
        switch (param.key->setting) {
        case ConfigSetting::Name: context.demoName = param.value; break;
        case ConfigSetting::Format: checkFormat(context, param.value, valuePosition); break;
        case ConfigSetting::BeatsPerMinute: checkTempo(context, param.value, valuePosition); break;
        case ConfigSetting::Song:
            // This is set even when the probe fails, so a bad song is reported once and not also
            // as missing.
            namesSong = true;
            checkSong(context, param.value, valuePosition);
            break;
        default: break;
        }
    }
    if (!namesSong) {
        context.report.error(positionOf(config), "<config> names no \"song\"",
                             "the player stops loading without a song");
    }
}
