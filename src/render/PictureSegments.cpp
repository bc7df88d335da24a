#include "PictureSegments.h"

#include <cstdint>

namespace {

uint64_t big32(const unsigned char* bytes) {
    return uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 | uint64_t{bytes[2]} << 8 | bytes[3];
}

unsigned big16(const unsigned char* bytes) {
    return bytes[0] << 8 | bytes[1];
}

// The Huffman tables a JPEG has defined so far: two classes (DC, AC) of four each.
struct HuffmanTables {
    bool defined[2][4] = {};
};

// One DHT segment's tables, marked defined; false for a table of more than 256 codes or
// one running past the segment.
bool readHuffmanTables(const unsigned char* segment, std::size_t length, HuffmanTables& tables) {
    std::size_t at = 0;
    while (at < length) {
        if (length - at < 17) return false;
        const unsigned tableClass = segment[at] >> 4, id = segment[at] & 15;
        if (tableClass > 1 || id > 3) return false;
        unsigned codes = 0;
        for (unsigned i = 1; i <= 16; ++i) codes += segment[at + i];
        if (codes > 256 || length - at - 17 < codes) return false;
        tables.defined[tableClass][id] = true;
        at += 17 + codes;
    }
    return true;
}

// A scan header: every component's tables that this kind of scan decodes with are defined.
bool scanTablesDefined(const unsigned char* segment, std::size_t length, bool progressive,
                       const HuffmanTables& tables) {
    if (length < 1) return false;
    const unsigned components = segment[0];
    if (length < 1 + 2 * std::size_t{components} + 3) return false;
    const unsigned spectralStart = segment[1 + 2 * components];
    const unsigned approximationHigh = segment[3 + 2 * components] >> 4;
    // A progressive scan decodes either DC (its first pass only) or AC coefficients.
    const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool usesAc = !progressive || spectralStart > 0;
    for (unsigned i = 0; i < components; ++i) {
        const unsigned dc = segment[2 + 2 * i] >> 4, ac = segment[2 + 2 * i] & 15;
        if (usesDc && (dc > 3 || !tables.defined[0][dc])) return false;
        if (usesAc && (ac > 3 || !tables.defined[1][ac])) return false;
    }
    return true;
}

// The offset just past a scan's coded data: the next marker that is neither a stuffed
// zero, a fill byte nor a restart marker.
std::size_t skipCodedData(const unsigned char* data, std::size_t size, std::size_t at) {
    for (; at + 1 < size; ++at) {
        if (data[at] != 0xFF) continue;
        const unsigned next = data[at + 1];
        if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) continue;
        return at;
    }
    return size;
}

}  // namespace

bool pngChunksFit(const unsigned char* data, std::size_t size) {
    std::size_t at = 8;
    while (size - at >= 12) {
        const uint64_t length = big32(data + at);
        const bool end = data[at + 4] == 'I' && data[at + 5] == 'E' && data[at + 6] == 'N' && data[at + 7] == 'D';
        if (length > size - at - 12) return false;
        at += 12 + static_cast<std::size_t>(length);
        if (end) return true;
    }
    return true;
}

bool jpegSegmentsDecodable(const unsigned char* data, std::size_t size) {
    HuffmanTables tables;
    bool progressive = false;
    unsigned scans = 0;
    std::size_t at = 2;  // past the start-of-image marker
    while (at + 1 < size) {
        if (data[at] != 0xFF) return false;
        const unsigned marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;                             // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // segments without a length
            at += 2;
            continue;
        }
        if (size - at < 4) return false;
        const std::size_t length = big16(data + at + 2);
        if (length < 2 || length > size - at - 2) return false;
        const unsigned char* segment = data + at + 4;
        const std::size_t contentLength = length - 2;
        if (marker == 0xC2) progressive = true;
        if (marker == 0xC4 && !readHuffmanTables(segment, contentLength, tables)) return false;
        at += 2 + length;
        if (marker == 0xDA) {
            if (++scans > mostJpegScans || !scanTablesDefined(segment, contentLength, progressive, tables)) {
                return false;
            }
            at = skipCodedData(data, size, at);
        }
    }
    return true;
}
