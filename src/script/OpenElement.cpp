/*
 * Finds the element a broken script leaves open by walking the raw text with a stack of open start
 * tags. Start tags push, end tags that match pop, and comments, CDATA, declarations and processing
 * instructions are skipped to their closing marker.
 */
#include "OpenElement.h"

#include "XmlScan.h"

#include <cctype>
#include <vector>

namespace {

// The name of the element starting at `at` (just after '<' or "</"): everything up to
// white space, '/' or '>'.
std::string nameAt(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '/' &&
           text[end] != '>') {
        ++end;
    }
    return text.substr(at, end - at);
}

}  // namespace

bool findElementLeftOpen(const std::string& text, OpenElement& found) {
    std::vector<OpenElement> open;
    std::size_t at = 0;
    // Moves past the marker, or to the end of the text when the marker never comes, which ends the
    // loop.
    const auto skipPast = [&](const char* end) {
        const std::size_t stop = text.find(end, at);
        at = stop == std::string::npos ? text.size() : stop + std::char_traits<char>::length(end);
    };
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (text.compare(at, 2, "</") == 0) {
            if (open.empty()) return false;
            // A mismatched end tag stops the scan with the innermost element still on the stack:
            // in "<a><b></a>" it reports b at offset 3.
            if (nameAt(text, at + 2) != open.back().name) break;
            open.pop_back();
            skipPast(">");
        } else if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!')) {
            skipPast(">");
        } else {
            OpenElement element{nameAt(text, at + 1), at};
            at = startTagClose(text, at);
            // startTagClose leaves at on the tag's '>', or at the text end when there is none; a
            // tag never finished counts as open.
            const bool selfClosing = at < text.size() && text[at - 1] == '/';
            if (at < text.size()) ++at;
            if (!selfClosing) open.push_back(element);
        }
    }
    if (open.empty()) return false;
    found = open.back();
    return true;
}
