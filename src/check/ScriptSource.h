#pragma once
#include "Diagnostics.h"

#include <string>

class TiXmlBase;
class TiXmlDocument;

// Why a script could not be read, and where when the parser knows.
struct CheckedScriptProblem {
    SourcePosition where;
    std::string text;
};

// Reads and parses the script as the player does (the same file bounds, nesting limit and
// line ends), with every element and attribute keeping its line and column and a tab
// counted as one column, as an editor counts. False, with `problem` set, when the file
// cannot be read, nests too deep or is not well-formed XML.
bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, CheckedScriptProblem& problem);

// The line and column at which the parser found an element or attribute.
SourcePosition positionOf(const TiXmlBase& node);
