/*
 * Checks a demo's script without playing it. It picks the file the player reads and the one
 * messages name, parses it with positions, and runs each section's rules in the player's loading
 * order. It also gathers what the timeline picture needs. The shared CheckContext carries what
 * earlier sections learn, such as tempo, tracks and song, to later rules and to the picture.
 */
#include "ScriptCheck.h"

#include "CheckContext.h"
#include "ElementRules.h"
#include "ScriptOrigin.h"
#include "ScriptSections.h"
#include "ScriptSource.h"
#include "SectionRules.h"
#include "TrackRules.h"

#include <tinyxml.h>

#include <cstdlib>

namespace {

const char* const playerStops = "the player stops loading without it";

// A section the player needs: without it, it stops loading. False, told of, when the script lacks it.
bool hasRequired(CheckContext& context, const TiXmlElement& script, const TiXmlElement* section, const char* name) {
    if (section) return true;
    context.report.error(positionOf(script), std::string("<script> has no <") + name + ">", playerStops);
    return false;
}

// The tempo hint <timeline bpm="120">, which only the picture reads.
double tempoHint(CheckContext& context, const TiXmlElement& timeline) {
    const char* bpm = timeline.Attribute("bpm");
    if (!bpm) return 0;
    checkValue(context, "bpm", ParamKind::Real, bpm, positionOfAttribute(timeline, "bpm"));
    // A malformed number is still reported above, while atof reads what it can. A zero or negative
    // tempo counts as no hint.
    const double beats = std::atof(bpm);
    return beats > 0 ? beats : 0;
}

// The rules of every section of the parsed script, in the order the player loads them.
void checkSections(CheckContext& context, const TiXmlElement& script, ScriptCheck& result) {
    const ScriptSections sections = scriptSections(script);
    checkIgnoredRepeats(context, sections.ignored);

    // The order is the player's loading order, because each section's rules may use what earlier
    // ones added to the context. That is why the timeline comes last.
    if (hasRequired(context, script, sections.config, "config")) checkConfig(context, *sections.config);
    if (sections.globals) checkBlendings(context, *sections.globals);
    if (hasRequired(context, script, sections.resources, "resources")) checkResources(context, *sections.resources);
    if (sections.tracks) checkTracks(context, *sections.tracks);
    // A missing <timeline> leaves timelineRead false, so the picture has no timeline to show.
    if (hasRequired(context, script, sections.timeline, "timeline")) {
        result.timelineRead = true;
        result.timeline.bars = checkTimeline(context, *sections.timeline);
        result.timeline.bpm = tempoHint(context, *sections.timeline);
        // Example: a <timeline> without bpm and a config tempo of 120 gives the picture 120.
        if (result.timeline.bpm == 0) result.timeline.bpm = context.tempo.beatsPerMinute;
    }
}

// The <script> element of the file `origin` names, read with positions; null, told of,
// when the player could not load it.
const TiXmlElement* readScriptElement(CheckContext& context, const ScriptOrigin& origin, TiXmlDocument& document) {
    CheckedScriptProblem problem;
    // context.scriptLines is filled here so that later rules can place a fault inside an
    // attribute's value.
    if (!readScriptWithPositions(origin.playedPath, document, problem, &context.scriptLines)) {
        context.report.error(problem.where, problem.text,
                             origin.makeHint.empty() ? "the player cannot load the script" : origin.makeHint);
        if (!problem.note.empty()) context.report.addNoteToLast(problem.note);
        return nullptr;
    }
    if (!origin.staleNote.empty()) context.report.note({}, origin.staleNote, origin.makeHint);
    const TiXmlElement* script = scriptElement(document);
    // The caller stops on null. The document owns the returned element, so it must outlive every
    // use of it.
    if (!script) context.report.error({}, "the document has no <script> element", playerStops);
    return script;
}

}  // namespace

ScriptCheck checkDemo(const std::string& demoDir) {
    const ScriptOrigin origin = findScriptOrigin(demoDir);
    // Positions name origin.shownPath, which is the edited script when the played one is its exact
    // copy.
    ScriptCheck result{DiagnosticReport(origin.shownPath)};
    result.scriptRemark = origin.copyRemark;
    CheckContext context(result.report, demoDir);

    TiXmlDocument document;
    const TiXmlElement* script = readScriptElement(context, origin, document);
    if (!script) return result;
    checkSections(context, *script, result);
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

DiagnosticReport checkLoadedScript(const std::string& scriptPath, const LoadedDemo& loaded) {
    ScriptCheck result{DiagnosticReport(scriptPath)};
    // An empty folder means the working directory. The loaded demo supplies what was found at
    // load, such as the song's length.
    CheckContext context(result.report, "", &loaded);
    // This is a bare origin, so nothing is compared: messages name scriptPath and no stale note or
    // remark is made.
    ScriptOrigin origin;
    origin.playedPath = scriptPath;
    TiXmlDocument document;
    const TiXmlElement* script = readScriptElement(context, origin, document);
    if (!script) return result.report;
    checkSections(context, *script, result);
    return result.report;
}
