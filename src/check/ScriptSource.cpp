/*
 * Turns the player's script reader's failure into a positioned message, and gives the line and
 * column tinyxml kept for a node.
 */
#include "ScriptSource.h"

#include "ScriptFile.h"

#include <tinyxml.h>

bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, CheckedScriptProblem& problem) {
    ScriptProblem found;
    if (readScript(path, document, found, 1)) return true;
    // A line of 0 or less means the reader knew no place, so the position stays empty.
    problem.where = found.line > 0 ? SourcePosition{found.line, found.column} : SourcePosition{};
    switch (found.kind) {
    case ScriptProblem::Unreadable: problem.text = "cannot read the script (" + found.text + ")"; break;
    case ScriptProblem::TooDeep: problem.text = found.text; break;
    case ScriptProblem::NotXml: problem.text = "the XML does not parse: " + found.text; break;
    }
    return false;
}

SourcePosition positionOf(const TiXmlBase& node) {
    return {node.Row(), node.Column()};
}
