#pragma once
#include <cstddef>
#include <string>

// An element of a script that is still open where the XML parser gave up.
struct OpenElement {
    std::string name;
    std::size_t offset = 0;  // of its '<' in the text
};

// The innermost element open at the first end tag that does not close it, or at the end of
// the text: the element a "missing end tag" error is about, though the parser reports it
// where it stopped. Comments, CDATA sections, declarations and quoted attribute values are
// stepped over as the parser steps over them. False when every element is closed.
bool findElementLeftOpen(const std::string& text, OpenElement& found);
