#pragma once
#include <string>
#include <vector>

// A terrain's raw 8-bit height map: rowCount rows of rowLength heights, x running fastest.
// It repeats in both directions, so a terrain scrolls endlessly through it.
struct HeightMap {
    std::vector<unsigned char> bytes;
    unsigned rowLength = 0;
    unsigned rowCount = 0;

    bool empty() const { return bytes.empty(); }

    // The height at (x mod rowLength, y mod rowCount). The coordinates are unsigned, so a
    // negative offset arrives wrapped to 2^32 - n. Cells past the allocation (a size that
    // overflowed when it was multiplied out) and an empty map read as 0.
    unsigned char at(unsigned x, unsigned y) const;

    void release();
};

enum class HeightMapLoad { Unopened, Read, ReadError };

// Fills `map` with the first `dataSize` bytes of the file, shaped rowLength x rowCount.
// Bytes a short file does not reach stay 0. A file that cannot be opened leaves the map
// empty.
HeightMapLoad loadHeightMap(const std::string& path, unsigned rowLength, unsigned rowCount,
                            unsigned dataSize, HeightMap& map);
