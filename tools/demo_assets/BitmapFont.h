// A 5 x 7 pixel capital font, the one typeface of the sample demo: it writes the titles
// into pictures and the credits and greetings into the tube scenes' height maps.
#pragma once
#include <functional>
#include <string>

namespace font {

constexpr int glyphWidth = 5;
constexpr int glyphHeight = 7;
constexpr int advance = glyphWidth + 1;  // one blank column between letters

// Width in font pixels of a line of text (no trailing gap).
int textWidth(const std::string& text);

// Calls setPixel(column, row) for every lit pixel of the text; row 0 is the top of the
// letters and column 0 the left edge of the first one. Letters it does not know are blank.
void forEachPixel(const std::string& text, const std::function<void(int, int)>& setPixel);

}  // namespace font
