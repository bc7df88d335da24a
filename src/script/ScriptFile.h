#pragma once
#include <cstddef>
#include <string>

class TiXmlDocument;

// The largest script read. A hand-written script holds a few kilobytes; a generated
// timeline of 50 000 effects a few megabytes.
constexpr std::size_t maxScriptBytes = std::size_t(32) << 20;

// How deep elements may nest. A script needs four levels (script, globals, blendings,
// blending; script, resources, resource, parameter); the XML parser recurses once per
// level, so a file nested tens of thousands deep would overflow the stack.
constexpr int maxScriptNesting = 256;

// Why a script could not be read or parsed, and where.
struct ScriptProblem {
    enum Kind { Unreadable, TooDeep, NotXml };
    Kind kind = Unreadable;
    int line = 0;  // 0 when the file itself could not be read
    int column = 0;
    std::string text;
    // Where the element a missing end tag leaves open began ("<effect> opened at 152:5"),
    // or empty.
    std::string note;
};

// Reads the script at `path` and parses it into `document`, line ends read as the XML
// parser's own file loading reads them and positions counted with a tab `tabSize` columns
// wide (the parser's own 4, or 1 as an editor counts bytes). False when the file cannot be
// read, is nested deeper than maxScriptNesting or is not well-formed; `problem` says why.
// `sourceText`, when given, receives the text as parsed (line ends made "\n").
bool readScript(const std::string& path, TiXmlDocument& document, ScriptProblem& problem, int tabSize = 4,
                std::string* sourceText = nullptr);

// The problem as a compiler says it: "data/script.xml:12:5: error: malformed attribute
// (write name=\"value\")", or "data/script.xml: error: not a regular file"; a note goes on a
// second line ("  note: <effect> opened at 152:5").
std::string describeScriptProblem(const std::string& path, const ScriptProblem& problem);

// readScript, with the problem described.
bool parseScriptFile(const std::string& path, TiXmlDocument& document, std::string& problem);
