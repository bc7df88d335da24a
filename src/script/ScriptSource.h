#pragma once
#include "SourcePosition.h"

#include <string>
#include <vector>

class TiXmlAttribute;
class TiXmlBase;
class TiXmlDocument;
class TiXmlElement;

// Why a script could not be read, and where when the parser knows.
struct CheckedScriptProblem {
    SourcePosition where;
    std::string text;
    // Where an element left open began ("<effect> opened at 152:5"), or empty.
    std::string note;
};

// Reads and parses the script as the player does (the same file bounds, nesting limit and
// line ends), with every element and attribute keeping its line and column and a tab
// counted as one column, as an editor counts. False, with `problem` set, when the file
// cannot be read, nests too deep or is not well-formed XML.
// `lines`, when given, receives the script's lines as parsed.
bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, CheckedScriptProblem& problem,
                             std::vector<std::string>* lines = nullptr);

// The line and column at which the parser found an element or attribute.
SourcePosition positionOf(const TiXmlBase& node);

// The attribute of `element` called `name`, or null.
const TiXmlAttribute* findAttribute(const TiXmlElement& element, const char* name);

// The text of the attribute `name` of `element`; empty when it has none, as the loader reads it.
std::string attributeText(const TiXmlElement& element, const char* name);

// Where the attribute `name` of `element` is, or the element itself when it has none.
SourcePosition positionOfAttribute(const TiXmlElement& element, const char* name);

// Where the character `offset` (counted from 0 in the value as the parser decoded it, so
// "&lt;" is one character) of an attribute's value stands in the script's `lines`; the
// attribute's own position when its value cannot be found on its line.
SourcePosition positionInValue(const std::vector<std::string>& lines, const TiXmlAttribute& attribute, int offset);
