#include "ScriptCheck.h"

#include "CheckContext.h"
#include "ElementRules.h"
#include "ScriptOrigin.h"
#include "ScriptSource.h"
#include "SectionRules.h"
#include "TrackRules.h"

#include <tinyxml.h>

#include <cstdlib>

namespace {

// A section the player needs: without it, it stops loading.
const TiXmlElement* requiredSection(CheckContext& context, const TiXmlElement& script, const char* name) {
    const TiXmlElement* section = script.FirstChildElement(name);
    if (!section) {
        context.report.error(positionOf(script), std::string("<script> has no <") + name + ">",
                             "the player stops loading without it");
    }
    return section;
}

// The tempo hint <timeline bpm="120">, which only the picture reads.
double tempoHint(CheckContext& context, const TiXmlElement& timeline) {
    const char* bpm = timeline.Attribute("bpm");
    if (!bpm) return 0;
    checkValue(context, "bpm", ParamKind::Real, bpm, positionOfAttribute(timeline, "bpm"));
    const double beats = std::atof(bpm);
    return beats > 0 ? beats : 0;
}

}  // namespace

ScriptCheck checkDemo(const std::string& demoDir) {
    const ScriptOrigin origin = findScriptOrigin(demoDir);
    ScriptCheck result{DiagnosticReport(origin.shownPath)};
    result.scriptRemark = origin.copyRemark;
    CheckContext context(result.report, demoDir);

    TiXmlDocument document;
    CheckedScriptProblem problem;
    if (!readScriptWithPositions(origin.playedPath, document, problem, &context.scriptLines)) {
        result.report.error(problem.where, problem.text,
                            origin.makeHint.empty() ? "the player cannot load the script" : origin.makeHint);
        if (!problem.note.empty()) result.report.addNoteToLast(problem.note);
        return result;
    }
    if (!origin.staleNote.empty()) result.report.note({}, origin.staleNote, origin.makeHint);
    const TiXmlElement* script = document.FirstChildElement("script");
    if (!script) {
        result.report.error({}, "the document has no <script> element", "the player stops loading without it");
        return result;
    }
    for (const char* section : {"config", "globals", "resources", "timeline"}) checkOnlyFirst(context, *script, section);

    if (const TiXmlElement* config = requiredSection(context, *script, "config")) checkConfig(context, *config);
    if (const TiXmlElement* globals = script->FirstChildElement("globals")) checkBlendings(context, *globals);
    if (const TiXmlElement* resources = requiredSection(context, *script, "resources")) {
        checkResources(context, *resources);
    }
    checkTracks(context, *script);
    if (const TiXmlElement* timeline = requiredSection(context, *script, "timeline")) {
        result.timelineRead = true;
        result.timeline.bars = checkTimeline(context, *timeline);
        result.timeline.bpm = tempoHint(context, *timeline);
        if (result.timeline.bpm == 0) result.timeline.bpm = context.tempo.beatsPerMinute;
    }
    for (std::size_t index = 0; index < context.tracks.size(); ++index) {
        const TrackSet::Track& track = context.tracks.at(index);
        result.timeline.tracks.push_back({track.name, track.keys});
    }
    result.tempo = context.tempo.beatsPerMinute;
    result.timeline.title = context.demoName;
    result.timeline.songSeconds = context.songSeconds;
    if (context.songSeconds > 0) result.songFile = context.files.resolve(context.songPath);
    return result;
}
