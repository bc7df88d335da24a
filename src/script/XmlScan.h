#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One attribute of a start tag, found by byte offsets in the text.
struct ScannedAttribute {
    std::string name;
    size_t nameBegin = 0;
    // The value's bytes, between its quotes, as written (entities not decoded).
    size_t valueBegin = 0;
    size_t valueEnd = 0;
    char quote = '"';
};

// One element, found by byte offsets in the text, so that a change can replace exactly
// the bytes it means to and leave every other byte as written.
struct ScannedElement {
    std::string name;
    // The index of the enclosing element in the scan, -1 for the root.
    int parent = -1;
    // The start tag: from its '<' to just after its '>'.
    size_t tagBegin = 0;
    size_t tagEnd = 0;
    bool selfClosing = false;
    // The '<' of the end tag; tagEnd for a self-closing element.
    size_t contentEnd = 0;
    std::vector<ScannedAttribute> attributes;

    const ScannedAttribute* attribute(const std::string& attributeName) const;
};

// The elements of an XML text in document order, comments, processing instructions,
// the declaration, CDATA and a document type skipped. False, with `problem` set, when the
// text is not well-formed enough to find them (an unclosed tag or comment, a mismatched
// end tag, an attribute without a quoted value).
bool scanXmlElements(const std::string& text, std::vector<ScannedElement>& elements, std::string& problem);

// The decoded value of an element's attribute; "" when it has none.
std::string attributeValue(const std::string& text, const ScannedElement& element, const std::string& name);

// The line, counted from 1, of the byte at `offset`.
int lineAt(const std::string& text, size_t offset);

// The '>' that closes the start tag whose '<' is at `at`, quoted values stepped over;
// text.size() when the text ends first.
size_t startTagClose(const std::string& text, size_t at);
