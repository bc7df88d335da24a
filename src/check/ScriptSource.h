#pragma once
#include "Diagnostics.h"

#include <cstddef>
#include <string>

class TiXmlBase;
class TiXmlDocument;

// The largest script the check reads. A hand-written script holds a few kilobytes, a
// generated timeline of 50 000 effects a few megabytes.
constexpr std::size_t maxCheckedScriptBytes = std::size_t(32) << 20;

// How deep elements may nest. A script needs four levels; the XML parser recurses once
// per level, so a file nested tens of thousands deep would overflow its stack.
constexpr int maxCheckedNesting = 256;

// Why a script could not be read, and where when the parser knows.
struct ScriptProblem {
    SourcePosition where;
    std::string text;
};

// Reads the script at `path` (a regular file, at most maxCheckedScriptBytes) and parses it
// with every element and attribute keeping its line and column, line ends read as the
// parser's own file loading reads them and a tab counted as one column. False, with
// `problem` set, when the file cannot be read, nests too deep or is not well-formed XML.
bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, ScriptProblem& problem);

// The line and column at which the parser found an element or attribute.
SourcePosition positionOf(const TiXmlBase& node);
