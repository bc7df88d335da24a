/*
 * Converts attribute values between the bytes written in the script and the text the parser reads.
 * Decoding expands numeric character references and the five named entities. Escaping writes '&',
 * '<', '>' and the quote in use as entities. Values escaped for a given quote decode back to the
 * same text.
 */
#include "XmlText.h"

#include <cstdlib>

namespace {

struct NamedEntity {
    std::string_view text;
    char character;
};

const NamedEntity namedEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// The UTF-8 bytes of a character number.
void appendUtf8(std::string& out, unsigned long code) {
    // For example, code 0xE9 is below 0x800, so it becomes the two bytes 0xC3 and 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the character reference at the start of `raw` ("&#65;", "&#x41;"), its
// character appended to `out`; 0 when it is none.
size_t decodeNumericReference(std::string_view raw, std::string& out) {
    // Only a lowercase 'x' selects hexadecimal. The ';' must be at index 12 or earlier, which
    // bounds the digit count.
    if (raw.size() < 4 || raw[1] != '#') return 0;
    const size_t semicolon = raw.find(';');
    if (semicolon == std::string_view::npos || semicolon > 12) return 0;
    const bool hex = raw[2] == 'x';
    const std::string digits(raw.substr(hex ? 3 : 2, semicolon - (hex ? 3 : 2)));
    if (digits.empty()) return 0;
    char* end = nullptr;
    // The digits must all be used up, and the result must be nonzero and at most 0x10FFFF. For
    // example, "&#x41;" gives 65, appends 'A' and returns 6.
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || code == 0 || code > 0x10FFFF) return 0;
    appendUtf8(out, code);
    return semicolon + 1;
}

}  // namespace

std::string decodeXmlValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    size_t at = 0;
    while (at < raw.size()) {
        if (raw[at] != '&') {
            out += raw[at++];
            continue;
        }
        const std::string_view rest = raw.substr(at);
        // Numeric references are tried first; the named entities are tried only while nothing has
        // been consumed yet.
        size_t used = decodeNumericReference(rest, out);
        for (const NamedEntity& entity : namedEntities) {
            if (used == 0 && rest.substr(0, entity.text.size()) == entity.text) {
                out += entity.character;
                used = entity.text.size();
            }
        }
        // An '&' that starts nothing known is kept, so "&foo;" stays exactly as written.
        if (used == 0) {
            out += '&';
            used = 1;
        }
        at += used;
    }
    return out;
}

std::string escapeXmlValue(const std::string& value, char quote) {
    std::string out;
    out.reserve(value.size());
    for (const char character : value) {
        switch (character) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Only the enclosing quote is escaped. With the quote ', the text say "hi" passes through
        // unchanged.
        case '"': out += quote == '"' ? "&quot;" : "\""; break;
        case '\'': out += quote == '\'' ? "&apos;" : "'"; break;
        default: out += character;
        }
    }
    return out;
}
