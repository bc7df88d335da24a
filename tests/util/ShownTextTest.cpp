#include "ShownText.h"

#include <gtest/gtest.h>

namespace {

// Terminal controls in a script's or a command line's text are shown, never obeyed;
// printable text, accents and all, is left as it is.
TEST(ShownText, EscapesControlsAndKeepsPrintableText) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain id_1 \"quoted\" \\", "plain id_1 \"quoted\" \\"},
        {"\x1b[1A\x1b[2K", "\\x1b[1A\\x1b[2K"},      // up a line, erase it
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // an OSC window title
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tnew\nline\rDEL\x7f", "tab\\x09new\\x0aline\\x0dDEL\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                // CSI as one UTF-8 character
        {"café \xe2\x82\xac ½", "café \xe2\x82\xac ½"},  // continuation bytes 0x80-0x9f kept
    };
    for (const Case& each : cases) EXPECT_EQ(shownText(each.text), each.shown);
    EXPECT_EQ(shownLines("one \x1b[2J\ntwo\n"), "one \\x1b[2J\ntwo\n");
}

}  // namespace
