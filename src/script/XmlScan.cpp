/*
 * Finds each element's tags and attributes by byte offset without building a tree, so that an edit
 * can rewrite exactly those bytes. Scanner jumps from one '<' to the next and handles each
 * construct. It keeps a stack of the indices of open elements. Elements are appended in start-tag
 * order, so a parent's index is always below its children's. Text between tags is never examined.
 * The free functions decode values, map offsets to lines and find a tag's closing '>'.
 */
#include "XmlScan.h"

#include "XmlText.h"

#include <algorithm>

namespace {

bool isSpace(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

bool isNameEnd(char character) {
    return isSpace(character) || character == '/' || character == '>' || character == '=';
}

class Scanner {
public:
    Scanner(const std::string& text, std::vector<ScannedElement>& elements) : text(text), elements(elements) {}

    bool run(std::string& problem) {
        // Stops at the first problem; at that point elements holds whatever was found so far.
        while (problem.empty()) {
            const size_t nextTag = text.find('<', at);
            if (nextTag == std::string::npos) break;
            at = nextTag;
            step(problem);
        }
        // Only the innermost open element is named, e.g. "<effect> is not closed".
        if (problem.empty() && !open.empty()) problem = "<" + elements[open.back()].name + "> is not closed";
        return problem.empty();
    }

private:
    void step(std::string& problem) {
        // The longer prefixes are tested before "<!", which they all begin with; otherwise a
        // comment or CDATA would be skipped only up to its first '>'.
        if (startsWith("<!--")) return skipPast("-->", "a comment is not closed", problem);
        if (startsWith("<?")) return skipPast("?>", "a processing instruction is not closed", problem);
        if (startsWith("<![CDATA[")) return skipPast("]]>", "a CDATA section is not closed", problem);
        if (startsWith("<!")) return skipPast(">", "a declaration is not closed", problem);
        if (startsWith("</")) return endTag(problem);
        startTag(problem);
    }

    bool startsWith(const char* prefix) const {
        return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
    }

    void skipPast(const char* closing, const char* unclosed, std::string& problem) {
        // The search starts just after the '<', so a closing sequence that overlaps the opening
        // one can end the construct.
        const size_t found = text.find(closing, at + 1);
        if (found == std::string::npos) {
            problem = unclosed;
            return;
        }
        at = found + std::char_traits<char>::length(closing);
    }

    // A name runs up to a space, '/', '>' or '=', so "<key/>" yields "key" and "a=1" yields "a".
    std::string readName() {
        const size_t begin = at;
        while (at < text.size() && !isNameEnd(text[at])) ++at;
        return text.substr(begin, at - begin);
    }

    void skipSpace() {
        while (at < text.size() && isSpace(text[at])) ++at;
    }

    void endTag(std::string& problem) {
        const size_t begin = at;
        at += 2;
        const std::string name = readName();
        skipSpace();
        if (at >= text.size() || text[at] != '>') {
            problem = "the end tag </" + name + "> is not closed";
            return;
        }
        ++at;
        // Only the innermost open element may be closed. For example, "<a><b></a>" fails because b
        // is on top of the stack.
        if (open.empty() || elements[open.back()].name != name) {
            problem = "the end tag </" + name + "> closes no open <" + name + ">";
            return;
        }
        // contentEnd is the '<' of "</", so the content lies between tagEnd and contentEnd.
        elements[open.back()].contentEnd = begin;
        open.pop_back();
    }

    void startTag(std::string& problem) {
        ScannedElement element;
        element.tagBegin = at;
        // The parent is taken before this element is pushed, so a root element gets -1.
        element.parent = open.empty() ? -1 : open.back();
        ++at;
        element.name = readName();
        if (element.name.empty()) {
            problem = "a '<' starts no tag";
            return;
        }
        while (problem.empty()) {
            skipSpace();
            if (at >= text.size()) {
                problem = "the tag <" + element.name + "> is not closed";
                return;
            }
            if (text[at] == '>' || text.compare(at, 2, "/>") == 0) break;
            readAttribute(element, problem);
        }
        // A failed tag is never appended, so no half-read element stays in the list.
        if (!problem.empty()) return;
        element.selfClosing = text[at] == '/';
        at += element.selfClosing ? 2 : 1;
        element.tagEnd = at;
        element.contentEnd = at;
        elements.push_back(std::move(element));
        // Only elements that are not self-closing wait on the stack for an end tag.
        if (!elements.back().selfClosing) open.push_back(static_cast<int>(elements.size() - 1));
    }

    void readAttribute(ScannedElement& element, std::string& problem) {
        ScannedAttribute attribute;
        attribute.nameBegin = at;
        attribute.name = readName();
        skipSpace();
        // Spaces are allowed on both sides of '=', as in a = "1".
        if (attribute.name.empty() || at >= text.size() || text[at] != '=') {
            problem = "an attribute of <" + element.name + "> has no value (write name=\"value\")";
            return;
        }
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
            problem = "the value of " + attribute.name + " is not quoted";
            return;
        }
        attribute.quote = text[at];
        attribute.valueBegin = ++at;
        // The value runs to the next matching quote, so a '>' or the other quote inside it is part
        // of the value.
        const size_t closing = text.find(attribute.quote, at);
        if (closing == std::string::npos) {
            problem = "the value of " + attribute.name + " is not closed";
            return;
        }
        attribute.valueEnd = closing;
        at = closing + 1;
        element.attributes.push_back(std::move(attribute));
    }

    const std::string& text;
    std::vector<ScannedElement>& elements;
    std::vector<int> open;
    size_t at = 0;
};

}  // namespace

// With duplicate attribute names the first one wins.
const ScannedAttribute* ScannedElement::attribute(const std::string& attributeName) const {
    for (const ScannedAttribute& candidate : attributes) {
        if (candidate.name == attributeName) return &candidate;
    }
    return nullptr;
}

bool scanXmlElements(const std::string& text, std::vector<ScannedElement>& elements, std::string& problem) {
    elements.clear();
    problem.clear();
    return Scanner(text, elements).run(problem);
}

std::string attributeValue(const std::string& text, const ScannedElement& element, const std::string& name) {
    const ScannedAttribute* found = element.attribute(name);
    if (!found) return "";
    // The offsets cover only the raw bytes between the quotes, so the entities are decoded here.
    return decodeXmlValue(std::string_view(text).substr(found->valueBegin, found->valueEnd - found->valueBegin));
}

int lineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The scan starts one byte past `at`. For example, in <a b=">">, the '>' inside the quotes is
// skipped and offset 8 is returned.
size_t startTagClose(const std::string& text, size_t at) {
    char quote = 0;
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    return at;
}
