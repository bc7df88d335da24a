#include "ScriptSource.h"

#include "RegularFile.h"

#include <tinyxml.h>

#include <vector>

namespace {

// The parser's file loading turns CR LF and a lone CR into LF before parsing.
std::string withUnixLineEnds(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text.push_back(static_cast<char>(bytes[i]));
            continue;
        }
        text.push_back('\n');
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

std::size_t skipPast(const std::string& text, std::size_t from, const char* end) {
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
}

// The offset of the first start tag nested deeper than `limit`, or npos. A quick scan, not
// a parse: comments, declarations, CDATA and quoted attribute values are stepped over.
std::size_t firstTooDeep(const std::string& text, int limit) {
    int depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '<') {
            ++at;
        } else if (text.compare(at, 4, "<!--") == 0) {
            at = skipPast(text, at + 4, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            at = skipPast(text, at + 9, "]]>");
        } else if (text.compare(at, 2, "<?") == 0) {
            at = skipPast(text, at + 2, "?>");
        } else if (text.compare(at, 2, "<!") == 0) {
            at = skipPast(text, at + 2, ">");
        } else if (text.compare(at, 2, "</") == 0) {
            if (depth > 0) --depth;
            at = skipPast(text, at + 2, ">");
        } else {
            std::size_t end = at + 1;
            char quote = 0;
            for (; end < text.size(); ++end) {
                const char c = text[end];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool closesItself = end < text.size() && text[end - 1] == '/';
            if (!closesItself && ++depth > limit) return at;
            at = end + 1;
        }
    }
    return std::string::npos;
}

SourcePosition positionAt(const std::string& text, std::size_t offset) {
    SourcePosition where{1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++where.line;
            where.column = 1;
        } else {
            ++where.column;
        }
    }
    return where;
}

}  // namespace

bool readScriptWithPositions(const std::string& path, TiXmlDocument& document, ScriptProblem& problem) {
    std::vector<unsigned char> bytes;
    const FileRead read = readWholeFile(path, maxCheckedScriptBytes, bytes);
    if (read != FileRead::Read) {
        problem = {{}, "cannot read the script (" + fileReadReason(read) + ")"};
        return false;
    }
    const std::string text = withUnixLineEnds(bytes);
    const std::size_t tooDeep = firstTooDeep(text, maxCheckedNesting);
    if (tooDeep != std::string::npos) {
        problem = {positionAt(text, tooDeep),
                   "elements nest deeper than " + std::to_string(maxCheckedNesting) + " levels"};
        return false;
    }
    // One column per tab, as a byte counts in an editor's column.
    document.SetTabSize(1);
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        SourcePosition where;
        if (document.ErrorRow() > 0) where = {document.ErrorRow(), document.ErrorCol()};
        problem = {where, std::string("the XML does not parse: ") + document.ErrorDesc()};
        return false;
    }
    return true;
}

SourcePosition positionOf(const TiXmlBase& node) {
    return {node.Row(), node.Column()};
}
