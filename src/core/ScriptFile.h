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

// Reads the script at `path` and parses it into `document`, line ends read as the XML
// parser's own file loading reads them. False when the file cannot be read, is nested
// deeper than maxScriptNesting or is not well-formed; `problem` then says what and where,
// as a compiler does: "data/script.xml:12:5: error: malformed attribute (write name=\"value\")".
bool parseScriptFile(const std::string& path, TiXmlDocument& document, std::string& problem);
