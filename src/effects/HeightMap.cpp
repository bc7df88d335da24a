#include "HeightMap.h"

#include <cstdint>
#include <cstdio>

unsigned char HeightMap::at(unsigned x, unsigned y) const {
    if (rowLength == 0 || rowCount == 0) return 0;
    const uint64_t index = x % rowLength + static_cast<uint64_t>(y % rowCount) * rowLength;
    return index < bytes.size() ? bytes[index] : 0;
}

void HeightMap::release() {
    std::vector<unsigned char>().swap(bytes);
    rowLength = 0;
    rowCount = 0;
}

HeightMapLoad loadHeightMap(const std::string& path, unsigned rowLength, unsigned rowCount,
                            unsigned dataSize, HeightMap& map) {
    map.release();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return HeightMapLoad::Unopened;
    map.bytes.assign(dataSize, 0);
    map.rowLength = rowLength;
    map.rowCount = rowCount;
    std::fread(map.bytes.data(), 1, map.bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? HeightMapLoad::ReadError : HeightMapLoad::Read;
}
