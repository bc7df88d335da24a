#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A terrain's raw 8-bit height map: rowCount rows of rowLength heights, x running fastest.
// It repeats in both directions, so a terrain scrolls endlessly through it.
struct HeightMap {
    // The most a map holds: 4096 x 4096 heights. A longer file is read only this far.
    static constexpr std::size_t maxBytes = std::size_t{1} << 24;

    // The heights the file held, at most rowLength x rowCount of them.
    std::vector<unsigned char> bytes;
    unsigned rowLength = 0;
    unsigned rowCount = 0;

    bool empty() const { return bytes.empty(); }

    // The height at (x mod rowLength, y mod rowCount). The coordinates are unsigned, so a
    // negative offset arrives wrapped to 2^32 - n. Cells the file did not reach and an
    // empty map read as 0.
    unsigned char at(unsigned x, unsigned y) const;

    void release();
};

enum class HeightMapLoad { Unopened, NotRegular, Read, ReadError };

// Fills `map` with the first rowLength x rowCount bytes of the file (at most maxBytes),
// shaped rowLength x rowCount; a short file fills only what it holds. Only a regular file
// is read: a folder, a pipe or a device leaves the map empty, as does a file that cannot be
// opened.
HeightMapLoad loadHeightMap(const std::string& path, unsigned rowLength, unsigned rowCount, HeightMap& map);
