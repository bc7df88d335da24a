#pragma once
#include <string>

// `text` made safe to print on a terminal: control characters (C0, DEL and C1) shown as
// \xNN escapes, so that a script's or a command line's text can never move the cursor,
// erase a line or set the window's title. Every message of every command goes out
// through it; printable text, UTF-8 included, is kept as it is.
std::string shownText(const std::string& text);

// The same for a message of several lines: each line shown so, the line ends kept.
std::string shownLines(const std::string& text);
