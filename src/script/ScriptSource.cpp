/*
 * Reads a script for checking, with a tab one column wide, and maps nodes and attributes of the
 * parsed document to line and column. positionInValue steps from an attribute's name into its
 * value using the lines that readScriptWithPositions hands out, so both must come from the same
 * read.
 */
#include "ScriptSource.h"

#include "ScriptFile.h"
#include "XmlHelpers.h"

#include <tinyxml.h>

#include <sstream>

bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, CheckedScriptProblem& problem,
                             std::vector<std::string>* lines) {
    ScriptProblem found;
    std::string text;
    if (readScript(path, document, found, 1, &text)) {
        if (lines) {
            lines->clear();
            std::istringstream in(text);
            // getline drops each "\n", so lines[n - 1] is line n, and a final newline adds no
            // empty line.
            for (std::string line; std::getline(in, line);) lines->push_back(line);
        }
        return true;
    }
    // A file that could not be read has no line, so the position stays the default.
    problem.where = found.line > 0 ? SourcePosition{found.line, found.column} : SourcePosition{};
    problem.note = found.note;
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

const TiXmlAttribute* findAttribute(const TiXmlElement& element, const char* name) {
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        if (std::string(attribute->Name()) == name) return attribute;
    }
    return nullptr;
}

std::string attributeText(const TiXmlElement& element, const char* name) {
    return XmlGetAttribute(&element, name);
}

SourcePosition positionOfAttribute(const TiXmlElement& element, const char* name) {
    const TiXmlAttribute* attribute = findAttribute(element, name);
    // An absent attribute gives the element's position.
    return attribute ? positionOf(*attribute) : positionOf(element);
}

SourcePosition positionInValue(const std::vector<std::string>& lines, const TiXmlAttribute& attribute, int offset) {
    const SourcePosition name = positionOf(attribute);
    // A position outside the lines gives the name's position unchanged.
    if (name.line < 1 || name.line > static_cast<int>(lines.size()) || name.column < 1) return name;
    const std::string& line = lines[name.line - 1];
    // The value starts after the first quote past the name and its '='.
    std::size_t at = line.find('=', static_cast<std::size_t>(name.column - 1));
    if (at == std::string::npos) return name;
    at = line.find_first_of("\"'", at);
    if (at == std::string::npos) return name;
    const char quote = line[at];
    ++at;
    // Example: in <param name="a&amp;b"/> with the name at column 8, '=' is at index 11 and the
    // quote at 12. Offset 2 steps over 'a' and then "&amp;" to index 19, and column 20, the 'b',
    // is returned. The walk stops at the closing quote or at the line's end.
    for (int decoded = 0; decoded < offset && at < line.size() && line[at] != quote; ++decoded) {
        // An entity is one character of the decoded value.
        const std::size_t entityEnd = line[at] == '&' ? line.find(';', at) : std::string::npos;
        at = entityEnd == std::string::npos ? at + 1 : entityEnd + 1;
    }
    return {name.line, static_cast<int>(at) + 1};
}
