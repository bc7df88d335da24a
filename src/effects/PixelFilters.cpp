#include "PixelFilters.h"

#include <cstdint>
#include <cstring>

// The passes are memory-bound, so they work on 16 bytes (four pixels) at a time with the
// compiler's portable vector types, compare integers only and branch on nothing per pixel.
// The last, partial chunk goes through the same code on a zero-padded copy.

namespace {

const int chunkBytes = 16;
typedef unsigned char Bytes __attribute__((vector_size(chunkBytes)));
typedef uint32_t Words __attribute__((vector_size(chunkBytes)));
typedef signed char SignedBytes __attribute__((vector_size(chunkBytes)));
typedef int32_t SignedWords __attribute__((vector_size(chunkBytes)));
typedef uint64_t Pairs __attribute__((vector_size(chunkBytes)));

// A byte mask repeating every `period` bytes: `set` bytes of 255, then zeros.
Bytes repeatingMask(int period, int set) {
    Bytes mask;
    for (int lane = 0; lane < chunkBytes; ++lane) mask[lane] = lane % period < set ? 255 : 0;
    return mask;
}
const Bytes colourBytes = repeatingMask(4, 3);
const Bytes alphaBytes = ~colourBytes;
const Bytes firstOfPair = repeatingMask(8, 4);  // the left pixel of each pixel pair
const Bytes secondOfPair = ~firstOfPair;

Words asWords(Bytes bytes) { return reinterpret_cast<Words&>(bytes); }
Bytes asBytes(Words words) { return reinterpret_cast<Bytes&>(words); }
// Sums of bytes fit easily: signed lanes compare in one instruction.
SignedWords asSigned(Words words) { return reinterpret_cast<SignedWords&>(words); }
// Bytes moved down by 128 keep their order as signed bytes, which compare in one instruction.
signed char biased(int byte) { return static_cast<signed char>(byte - 128); }
SignedBytes asBiased(Bytes bytes) {
    const Bytes flipped = bytes ^ 0x80;
    return reinterpret_cast<const SignedBytes&>(flipped);
}

// Where channel 0 to 3 (R, G, B, A) of a pixel sits in a 32-bit word read from memory.
constexpr bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr unsigned shiftOf(int channel) { return littleEndian ? 8 * channel : 24 - 8 * channel; }

Words placedAt(Words values, int channel) { return values << shiftOf(channel); }
// Channel `from` of every pixel, moved to where channel `to` sits; the rest zero.
Words moved(Words pixels, int from, int to) {
    const Words shifted = shiftOf(to) > shiftOf(from) ? pixels << (shiftOf(to) - shiftOf(from))
                                                      : pixels >> (shiftOf(from) - shiftOf(to));
    return shifted & (0xFFu << shiftOf(to));
}
Words alphaOf(Words pixels) { return pixels & asWords(alphaBytes); }
// (R + G + B) modulo 256: carries only travel up, away from the byte that is kept.
Words byteSumOf(Words pixels) {
    return ((pixels >> shiftOf(0)) + (pixels >> shiftOf(1)) + (pixels >> shiftOf(2))) & 0xFF;
}

template <class Rule>
void eachChunk(PixelImage image, Rule rule) {
    unsigned char* const pixels = image.pixels;
    const size_t bytes = image.byteCount();
    const size_t whole = bytes / chunkBytes * chunkBytes;
    for (size_t at = 0; at < whole; at += chunkBytes) {
        Bytes chunk;
        std::memcpy(&chunk, pixels + at, chunkBytes);
        chunk = rule(chunk);
        std::memcpy(pixels + at, &chunk, chunkBytes);
    }
    if (whole < bytes) {
        Bytes chunk = {};
        std::memcpy(&chunk, pixels + whole, bytes - whole);
        chunk = rule(chunk);
        std::memcpy(pixels + whole, &chunk, bytes - whole);
    }
}

// The byte values a channel keeps, lowest to highest: a float comparison against an integer
// channel keeps a run of whole values, so the loops compare integers only. An empty run is
// lowest 256, highest 255.
struct KeptRun {
    int lowest, highest;
};

KeptRun keptAbove(float threshold) {
    int lowest = 0;
    while (lowest < 256 && !(static_cast<float>(lowest) > threshold)) ++lowest;
    return {lowest, 255};
}

KeptRun keptBelow(float threshold) {
    int highest = 255;
    while (highest >= 0 && !(static_cast<float>(highest) < threshold)) --highest;
    return highest < 0 ? KeptRun{256, 255} : KeptRun{0, highest};
}

// Zeroes every colour byte outside its channel's run; alpha keeps the full run.
void keepRuns(PixelImage image, KeptRun red, KeptRun green, KeptRun blue) {
    const KeptRun runs[4] = {red, green, blue, {0, 255}};
    SignedBytes lowest, highest;
    for (int lane = 0; lane < chunkBytes; ++lane) {
        const KeptRun& run = runs[lane % 4];
        // An empty run as 255 to 0 keeps nothing either.
        const bool empty = run.lowest > run.highest;
        lowest[lane] = biased(empty ? 255 : run.lowest);
        highest[lane] = biased(empty ? 0 : run.highest);
    }
    eachChunk(image, [&](Bytes chunk) {
        const SignedBytes value = asBiased(chunk);
        const Bytes outside = (Bytes)((lowest > value) | (value > highest));
        return chunk & ~outside;
    });
}

// Per channel of a 2×2 block, how many of its pixels light up (0 to 4) follows the block's
// 8-bit sum; a dark block clears only its lower-left pixel and keeps the other three.
//   lower row: P Q      P lit from 52, V from 102, Q from 154, U from 205
//   upper row: U V
// A chunk holds the rows of several blocks side by side: P Q P Q ... below, U V U V ... above.
inline __attribute__((always_inline)) void ditherChunks(Bytes& lower, Bytes& upper) {
    const Bytes columns = lower + upper;
    const Pairs pairs = reinterpret_cast<const Pairs&>(columns);
    const Pairs swapped = (pairs >> 32) | (pairs << 32);
    const Bytes sum = columns + reinterpret_cast<const Bytes&>(swapped);
    const SignedBytes level = asBiased(sum);
    const Bytes from52 = (Bytes)(level > biased(51)), from102 = (Bytes)(level > biased(101));
    const Bytes from154 = (Bytes)(level > biased(153)), from205 = (Bytes)(level > biased(204));
    const Bytes newLower = (firstOfPair & from52) | (secondOfPair & (from154 | (~from52 & lower)));
    const Bytes newUpper = (firstOfPair & (from205 | (~from52 & upper))) |
                           (secondOfPair & (from102 | (~from52 & upper)));
    lower = (newLower & colourBytes) | (lower & alphaBytes);
    upper = (newUpper & colourBytes) | (upper & alphaBytes);
}

}  // namespace

void highPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    keepRuns(image, keptAbove(thresholdR), keptAbove(thresholdG), keptAbove(thresholdB));
}

void lowPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    keepRuns(image, keptBelow(thresholdR), keptBelow(thresholdG), keptBelow(thresholdB));
}

void flipColors(PixelImage image) {
    eachChunk(image, [](Bytes chunk) {
        const Words pixels = asWords(chunk);
        return asBytes(alphaOf(pixels) | moved(pixels, 1, 0) | moved(pixels, 2, 1) |
                       moved(pixels, 0, 2));
    });
}

void midTone(PixelImage image) {
    eachChunk(image, [](Bytes chunk) {
        const Words pixels = asWords(chunk);
        const Words sum = byteSumOf(pixels);
        return asBytes(alphaOf(pixels) | placedAt(sum, 0) | placedAt(sum, 1) | placedAt(sum, 2));
    });
}

void monoTone(PixelImage image, float thresholdR) {
    const int lit = keptAbove(thresholdR).lowest;
    eachChunk(image, [lit](Bytes chunk) {
        const Words pixels = asWords(chunk);
        const Words tone = (Words)(asSigned(byteSumOf(pixels)) > lit - 1) & asWords(colourBytes);
        return asBytes(alphaOf(pixels) | tone);
    });
}

void dither(PixelImage image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    const size_t blockBytes = static_cast<size_t>(image.width / 2) * 8;  // whole blocks only
    const size_t wholeChunks = blockBytes / chunkBytes * chunkBytes;
    for (unsigned y = 0; y + 1 < image.height; y += 2) {
        unsigned char* const lowerRow = image.pixels + y * rowBytes;
        unsigned char* const upperRow = lowerRow + rowBytes;
        for (size_t at = 0; at < wholeChunks; at += chunkBytes) {
            Bytes lower, upper;
            std::memcpy(&lower, lowerRow + at, chunkBytes);
            std::memcpy(&upper, upperRow + at, chunkBytes);
            ditherChunks(lower, upper);
            std::memcpy(lowerRow + at, &lower, chunkBytes);
            std::memcpy(upperRow + at, &upper, chunkBytes);
        }
        if (wholeChunks < blockBytes) {  // the last few blocks
            const size_t rest = blockBytes - wholeChunks;
            Bytes lower = {}, upper = {};
            std::memcpy(&lower, lowerRow + wholeChunks, rest);
            std::memcpy(&upper, upperRow + wholeChunks, rest);
            ditherChunks(lower, upper);
            std::memcpy(lowerRow + wholeChunks, &lower, rest);
            std::memcpy(upperRow + wholeChunks, &upper, rest);
        }
    }
}
