/*
 * Runs the script check on one script version with the held demo's song length, and turns each
 * error and warning, in file order, into a reload problem with its plain line and escaped hint.
 * Notes are dropped.
 */
#include "DevScriptRules.h"

#include "ScriptCheck.h"
#include "ShownText.h"

std::vector<ReloadProblem> devScriptProblems(const std::string& scriptPath, const HeldDemo& held) {
    LoadedDemo loaded;
    loaded.songSeconds = held.songSeconds;
    const DiagnosticReport report = checkLoadedScript(scriptPath, loaded);
    std::vector<ReloadProblem> problems;
    for (const Diagnostic* found : report.inFileOrder()) {
        if (found->severity == Severity::Note) continue;
        problems.push_back({found->severity == Severity::Error, report.plainLine(*found), shownText(found->hint)});
    }
    return problems;
}
