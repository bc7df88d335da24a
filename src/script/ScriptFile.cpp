#include "ScriptFile.h"

#include "OpenElement.h"
#include "RegularFile.h"
#include "XmlScan.h"

#include <tinyxml.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The file's text up to its first NUL byte, with CR LF and lone CR read as LF: the XML
// parser's file loading does the same, and its line numbers count the result.
std::string withUnixLineEnds(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != 0; ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            text += static_cast<char>(bytes[i]);
        }
    }
    return text;
}

// A UTF-16 file, which the XML parser reads as a text ending at its first NUL: by its byte
// order mark, or by the NUL beside the '<' that starts every script.
bool isUtf16(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 2) return false;
    const bool byteOrderMark = (bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF);
    const bool nulBesideAscii = (bytes[0] == 0 && bytes[1] != 0) || (bytes[0] != 0 && bytes[1] == 0);
    return byteOrderMark || nulBesideAscii;
}

// What the XML parser takes for the start of an element after '<'.
bool startsElementName(const std::string& text, std::size_t at) {
    if (at >= text.size()) return false;
    const unsigned char c = static_cast<unsigned char>(text[at]);
    return (c < 127 && std::isalpha(c)) || c == '_' || c >= 127;
}

// Offset of the '<' of the first element that opens deeper than `maxDepth`, or npos. It
// follows the XML parser's own reading: only elements nest; comments, CDATA sections and
// other markup end where the parser ends them, and quoted attribute values may hold '<'
// and '>'. A file that is not well-formed may count deeper than the parser would go.
std::size_t findTooDeepElement(const std::string& text, int maxDepth) {
    int depth = 0;
    std::size_t at = 0;
    const auto skipPast = [&](const char* end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
    };
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (text.compare(at, 2, "</") == 0) {
            if (depth > 0) --depth;
            skipPast(">");
        } else if (startsElementName(text, at + 1)) {
            const std::size_t start = at;
            at = startTagClose(text, at);
            const bool selfClosing = at < text.size() && text[at - 1] == '/';
            ++at;
            if (!selfClosing && ++depth > maxDepth) return start;
        } else {
            // Declarations, DOCTYPE and other markup end at the first '>'.
            skipPast(">");
        }
    }
    return std::string::npos;
}

// The line and column of an offset in the text, counted as the XML parser counts its own
// positions: characters, a tab moving to the next multiple of `tabSize`.
void positionAt(const std::string& text, std::size_t offset, int tabSize, ScriptProblem& problem) {
    int line = 1;
    int column = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 0;
        } else if (c == '\t' && tabSize > 1) {
            column = (column / tabSize + 1) * tabSize;
        } else if ((c & 0xC0) != 0x80) {
            ++column;  // UTF-8 continuation bytes belong to the character before
        }
    }
    problem.line = line;
    problem.column = column + 1;
}

std::string xmlErrorText(const TiXmlDocument& document) {
    switch (document.ErrorId()) {
    case TiXmlBase::TIXML_ERROR_PARSING_ELEMENT: return "malformed element";
    case TiXmlBase::TIXML_ERROR_FAILED_TO_READ_ELEMENT_NAME: return "element name expected after '<'";
    case TiXmlBase::TIXML_ERROR_READING_ELEMENT_VALUE:
        return "end of file inside an element: an end tag, or the end of a comment, is missing";
    case TiXmlBase::TIXML_ERROR_READING_ATTRIBUTES: return "malformed attribute (write name=\"value\")";
    case TiXmlBase::TIXML_ERROR_PARSING_EMPTY: return "'/' not followed by '>'";
    case TiXmlBase::TIXML_ERROR_READING_END_TAG: return "end tag missing or not matching the open element";
    case TiXmlBase::TIXML_ERROR_PARSING_UNKNOWN: return "malformed markup";
    case TiXmlBase::TIXML_ERROR_PARSING_COMMENT: return "comment not closed by -->";
    case TiXmlBase::TIXML_ERROR_PARSING_DECLARATION: return "malformed <?xml ... ?> declaration";
    case TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY: return "no element in the file";
    case TiXmlBase::TIXML_ERROR_PARSING_CDATA: return "CDATA section not closed by ]]>";
    default: return document.ErrorDesc();
    }
}

}  // namespace

bool readScript(const std::string& path, TiXmlDocument& document, ScriptProblem& problem, int tabSize,
                std::string* sourceText) {
    problem = ScriptProblem();
    std::vector<unsigned char> bytes;
    const FileRead status = readWholeFile(path, maxScriptBytes, bytes);
    const int openError = errno;
    if (status != FileRead::Read) {
        problem.text = fileReadReason(status);
        // A missing script says enough; any other refusal (permission denied) is named.
        if (status == FileRead::Missing && openError != ENOENT) {
            problem.text += ": " + std::string(std::strerror(openError));
        }
        if (status == FileRead::TooLarge) {
            problem.text += " (a script holds at most " + std::to_string(maxScriptBytes) + " bytes)";
        }
        return false;
    }
    if (isUtf16(bytes)) {
        problem.kind = ScriptProblem::NotXml;
        problem.text = "the script is UTF-16; save it as UTF-8 (or Latin-1)";
        return false;
    }
    const std::string text = withUnixLineEnds(bytes);
    if (sourceText) *sourceText = text;

    const std::size_t tooDeep = findTooDeepElement(text, maxScriptNesting);
    if (tooDeep != std::string::npos) {
        problem.kind = ScriptProblem::TooDeep;
        positionAt(text, tooDeep, tabSize, problem);
        problem.text = "elements nested more than " + std::to_string(maxScriptNesting) + " deep";
        return false;
    }

    document.SetTabSize(tabSize);
    // The parser takes a UTF-8 lead byte's length on trust and steps over the bytes it
    // announces: a text ending inside a character would be read past its end. Four NULs
    // stop it within the text as given.
    const std::string padded = text + std::string(4, '\0');
    document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (!document.Error()) return true;
    problem.kind = ScriptProblem::NotXml;
    problem.text = xmlErrorText(document);
    if (document.ErrorRow() > 0) {
        problem.line = document.ErrorRow();
        problem.column = document.ErrorCol();
    } else {
        // The parser gives no position for errors at the end of the file: point there.
        positionAt(text, text.size(), tabSize, problem);
    }
    // The parser stops where it noticed the end tag missing, often far below the element.
    OpenElement open;
    const bool endTagMissing = document.ErrorId() == TiXmlBase::TIXML_ERROR_READING_END_TAG ||
                               document.ErrorId() == TiXmlBase::TIXML_ERROR_READING_ELEMENT_VALUE;
    if (endTagMissing && findElementLeftOpen(text, open)) {
        ScriptProblem opened;
        positionAt(text, open.offset, tabSize, opened);
        problem.note =
            "<" + open.name + "> opened at " + std::to_string(opened.line) + ":" + std::to_string(opened.column);
    }
    return false;
}

std::string describeScriptProblem(const std::string& path, const ScriptProblem& problem) {
    const std::string where =
        problem.line > 0 ? path + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) : path;
    const std::string note = problem.note.empty() ? "" : "\n  note: " + problem.note;
    return where + ": error: " + problem.text + note;
}

bool parseScriptFile(const std::string& path, TiXmlDocument& document, std::string& problem) {
    ScriptProblem found;
    if (readScript(path, document, found)) return true;
    problem = describeScriptProblem(path, found);
    return false;
}
