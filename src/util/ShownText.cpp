/*
 * Makes text safe to print on a terminal by writing control bytes as \xNN escapes and passing
 * every other byte unchanged; shownLines does the same per line while keeping the line ends.
 */
#include "ShownText.h"

#include <cstdio>

namespace {

void appendEscaped(std::string& shown, unsigned char byte) {
    // The four characters of an escape plus the terminating NUL fill the buffer exactly.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    shown += escape;
}

}  // namespace

std::string shownText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        // Example: ESC, byte 0x1b, becomes the four characters \x1b.
        if (byte < 0x20 || byte == 0x7f) {
            appendEscaped(shown, byte);
        } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // U+0080 to U+009F in UTF-8: the C1 controls, CSI among them.
            appendEscaped(shown, byte);
            // Both bytes are escaped and the second is skipped, so c2 9b becomes \xc2\x9b.
            appendEscaped(shown, next);
            ++at;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

std::string shownLines(const std::string& text) {
    std::string shown;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        shown += shownText(text.substr(start, end - start)) + '\n';
    }
    return shown + shownText(text.substr(start));
}
