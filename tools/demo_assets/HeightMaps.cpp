#include "HeightMaps.h"

#include <cstdio>

#include "BitmapFont.h"
#include "DemoPlan.h"

namespace {

constexpr uint8_t letterHeight = 64;

// Writes text into the map with each font pixel covering cellsWide x rowsTall cells.
void stampText(HeightMap& map, const std::string& text, int left, int top, int cellsWide, int rowsTall) {
    font::forEachPixel(text, [&](int column, int row) {
        for (int dy = 0; dy < rowsTall; ++dy)
            for (int dx = 0; dx < cellsWide; ++dx) {
                const int x = (left + column * cellsWide + dx) % map.rowLength;
                const int y = top + row * rowsTall + dy;
                if (y >= 0 && y < map.rows) map.heights[static_cast<size_t>(y) * map.rowLength + x] = letterHeight;
            }
    });
}

}  // namespace

bool HeightMap::save(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(heights.data(), 1, heights.size(), file) == heights.size();
    return std::fclose(file) == 0 && written;
}

HeightMap makeCreditsMap() {
    // A blank row above and below the letters; the terrain never draws its last row.
    HeightMap map{512, font::glyphHeight + 2, {}};
    map.heights.assign(static_cast<size_t>(map.rowLength) * map.rows, 0);
    // When the scene starts the window shows columns offset .. offset + window - 1: the text
    // begins just beyond its right edge and scrolls in.
    const int startOffset = static_cast<int>(plan::creditsStartSeconds * plan::creditsSpeed);
    stampText(map, "CODE MUSIC PIXELS: QUORVANE", startOffset + plan::creditsWindow - 1, 1, 1, 1);
    return map;
}

HeightMap makeGreetingsMap() {
    static const char* const lines[] = {"ALL CODERS",  "ALL MUSICIANS", "PIXEL ARTISTS",
                                        "DEMO MAKERS", "EVERY PARTY",   "AND YOU!"};
    // The scene scrolls two cells sideways on every frame, so letters are stretched along x
    // (the terrain's scale_x squeezes them back) to keep them on screen long enough to read.
    constexpr int cellsWide = 4, rowsTall = 2, linePitch = 20;
    constexpr int lineCount = sizeof(lines) / sizeof(lines[0]);
    HeightMap map{960, lineCount * linePitch, {}};
    map.heights.assign(static_cast<size_t>(map.rowLength) * map.rows, 0);
    for (int line = 0; line < lineCount; ++line) {
        const int textCells = font::textWidth(lines[line]) * cellsWide;
        const int gap = 12 * cellsWide;
        const int copies = map.rowLength / (textCells + gap);
        for (int copy = 0; copy < copies; ++copy)
            stampText(map, lines[line], copy * map.rowLength / copies, line * linePitch + 3, cellsWide, rowsTall);
    }
    return map;
}
