/*
 * Checks a <tracks> section of a script. In format 1 it only warns that the section is ignored;
 * otherwise it checks element attributes against the declared lists, checks that numeric key
 * attributes are real numbers, then reads the tracks with the current tempo. Each problem found
 * while reading becomes an error or warning at its element or attribute, and the tracks read are
 * stored in the context.
 */
#include "TrackRules.h"

#include "ElementRules.h"
#include "ScriptSource.h"
#include "ScriptTracks.h"

#include <tinyxml.h>

namespace {

// Empty when the element is not declared.
std::vector<std::string> attributesOf(const char* element) {
    for (const TrackElementDecl& declared : trackElements()) {
        if (std::string(declared.element) == element) {
            return std::vector<std::string>(declared.attributes.begin(), declared.attributes.end());
        }
    }
    return {};
}

// What the player reads as numbers: the key's times and value.
void checkKeyValues(CheckContext& context, const TiXmlElement& section) {
    for (const TiXmlElement* track = section.FirstChildElement("track"); track;
         track = track->NextSiblingElement("track")) {
        checkAttributes(context, *track, attributesOf("track"), "a track");
        for (const TiXmlElement* key = track->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
            checkAttributes(context, *key, attributesOf("key"), "a key");
            // Only attributes present are checked here.
            for (const char* number : {"time", "beat", "bar", "value"}) {
                if (findAttribute(*key, number)) {
                    checkValue(context, number, ParamKind::Real, attributeText(*key, number),
                               positionOfAttribute(*key, number));
                }
            }
        }
    }
}

}  // namespace

void checkTracks(CheckContext& context, const TiXmlElement& section) {
    // Nothing else is checked and context.tracks is left as it was.
    if (context.scriptFormat != ScriptFormat::Two) {
        context.report.warning(positionOf(section), "<tracks> in a format 1 script: the player ignores it",
                               "tracks need <param name=\"format\" value=\"2\"/> in the config");
        return;
    }
    checkAttributes(context, section, attributesOf("tracks"), "<tracks>");
    checkKeyValues(context, section);
    ScriptTracks read;
    readScriptTracks(section, context.tempo, read);
    for (const TrackProblem& problem : read.problems) {
        // At the named attribute when the problem has one, else at its element.
        const SourcePosition where =
            problem.attribute ? positionOfAttribute(*problem.element, problem.attribute) : positionOf(*problem.element);
        if (problem.error) {
            context.report.error(where, problem.text, problem.hint);
        } else {
            context.report.warning(where, problem.text, problem.hint);
        }
    }
    // Moved into the context; read is not used afterwards.
    context.tracks = std::move(read.tracks);
}
