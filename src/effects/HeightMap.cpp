/*
 * Loads a file's leading bytes as a wrapped height grid and reads heights back from it.
 * loadHeightMap empties the map first, so an unopened, non-regular or unreadable file leaves it
 * empty with zero dimensions.
 */
#include "HeightMap.h"

#include "RegularFile.h"

#include <algorithm>
#include <cstdint>

unsigned char HeightMap::at(unsigned x, unsigned y) const {
    if (rowLength == 0 || rowCount == 0) return 0;
    // Both coordinates wrap before indexing: with rowLength 4 and rowCount 3, (5, 7) becomes
    // column 1, row 1, index 1 + 1 * 4 = 5. The 64-bit product keeps y * rowLength from
    // overflowing.
    const uint64_t index = x % rowLength + static_cast<uint64_t>(y % rowCount) * rowLength;
    return index < bytes.size() ? bytes[index] : 0;
}

void HeightMap::release() {
    std::vector<unsigned char>().swap(bytes);
    rowLength = 0;
    rowCount = 0;
}

HeightMapLoad loadHeightMap(const std::string& path, unsigned rowLength, unsigned rowCount, HeightMap& map) {
    map.release();
    const uint64_t cells = static_cast<uint64_t>(rowLength) * rowCount;
    const std::size_t wanted = static_cast<std::size_t>(std::min<uint64_t>(cells, HeightMap::maxBytes));
    switch (readFilePrefix(path, wanted, map.bytes)) {
    case FileRead::Missing: return HeightMapLoad::Unopened;
    case FileRead::NotRegular: return HeightMapLoad::NotRegular;
    case FileRead::ReadError: return HeightMapLoad::ReadError;
    case FileRead::Read:
    // TooLarge is treated like Read: the map takes its shape and keeps whatever bytes were read.
    case FileRead::TooLarge: break;
    }
    map.rowLength = rowLength;
    map.rowCount = rowCount;
    return HeightMapLoad::Read;
}
