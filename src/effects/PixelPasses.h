#pragma once
#include "PixelFilters.h"

#include <cstdint>
#include <cstring>

// The colour filters' loops, written once over the compiler's portable vector types and
// built at two widths: 16 bytes (four pixels), which every processor runs, and 32 bytes,
// built for AVX2 where the processor has it (PixelFilters.cpp picks one; tests run both).
// The loops are memory-bound: they compare integers only and branch on nothing per pixel.
// The last, partial chunk of a picture goes through the same code on a zero-padded copy.
//
// Every helper is forced inline into its loop, so no vector ever crosses a call and GCC's
// note on how wide vectors would be passed without AVX does not apply (it is given where a
// template is instantiated, hence off for every file that includes this one).
#pragma GCC diagnostic ignored "-Wpsabi"
#define PIXEL_INLINE inline __attribute__((always_inline))
#define PIXEL_LAMBDA __attribute__((always_inline))

// The lowest and highest byte each lane keeps (R, G, B, A repeating); a lane whose lowest
// is above its highest keeps nothing.
struct ByteRuns {
    unsigned char lowest[4], highest[4];
};

// The vector types of one width, each lane type over the same bytes.
template <int Width>
struct PixelVectors;
template <>
struct PixelVectors<16> {
    typedef unsigned char Bytes __attribute__((vector_size(16)));
    typedef signed char SignedBytes __attribute__((vector_size(16)));
    typedef uint32_t Words __attribute__((vector_size(16)));
    typedef int32_t SignedWords __attribute__((vector_size(16)));
    typedef uint64_t Pairs __attribute__((vector_size(16)));
};
template <>
struct PixelVectors<32> {
    typedef unsigned char Bytes __attribute__((vector_size(32)));
    typedef signed char SignedBytes __attribute__((vector_size(32)));
    typedef uint32_t Words __attribute__((vector_size(32)));
    typedef int32_t SignedWords __attribute__((vector_size(32)));
    typedef uint64_t Pairs __attribute__((vector_size(32)));
};

template <int Width>
struct PixelPasses {
    typedef typename PixelVectors<Width>::Bytes Bytes;
    typedef typename PixelVectors<Width>::SignedBytes SignedBytes;
    typedef typename PixelVectors<Width>::Words Words;
    typedef typename PixelVectors<Width>::SignedWords SignedWords;
    typedef typename PixelVectors<Width>::Pairs Pairs;

    // Zeroes every byte outside its lane's run.
    static void keepRuns(PixelImage image, const ByteRuns& runs);
    // (R, G, B) becomes (G, B, R).
    static void flipColors(PixelImage image);
    // R, G, B become their 8-bit sum.
    static void midTone(PixelImage image);
    // R, G, B become 255 where their 8-bit sum is at least `lit`, else 0 (lit up to 256).
    static void monoTone(PixelImage image, int lit);
    // Whole 2×2 blocks become their ordered dither pattern.
    static void dither(PixelImage image);

private:
    // A byte mask repeating every `period` bytes: `set` bytes of 255, then zeros.
    PIXEL_INLINE static Bytes repeatingMask(int period, int set) {
        Bytes mask;
        for (int lane = 0; lane < Width; ++lane) mask[lane] = lane % period < set ? 255 : 0;
        return mask;
    }
    PIXEL_INLINE static Bytes colourBytes() { return repeatingMask(4, 3); }
    PIXEL_INLINE static Bytes alphaBytes() { return ~colourBytes(); }

    // Where channel 0 to 3 (R, G, B, A) of a pixel sits in a 32-bit word read from memory.
    static constexpr unsigned shiftOf(int channel) {
        return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 8 * channel : 24 - 8 * channel;
    }
    // Channel `from` of every pixel, moved to where channel `to` sits; the rest zero.
    PIXEL_INLINE static Words moved(Words pixels, int from, int to) {
        const Words shifted = shiftOf(to) > shiftOf(from) ? pixels << (shiftOf(to) - shiftOf(from))
                                                          : pixels >> (shiftOf(from) - shiftOf(to));
        return shifted & (0xFFu << shiftOf(to));
    }
    // (R + G + B) modulo 256: carries only travel up, away from the byte that is kept.
    PIXEL_INLINE static Words byteSumOf(Words pixels) {
        return ((pixels >> shiftOf(0)) + (pixels >> shiftOf(1)) + (pixels >> shiftOf(2))) & 0xFF;
    }
    // Bytes moved down by 128 keep their order as signed bytes, which compare in one step.
    PIXEL_INLINE static SignedBytes biased(Bytes bytes) { return (SignedBytes)(bytes ^ 0x80); }
    PIXEL_INLINE static signed char biased(int byte) { return static_cast<signed char>(byte - 128); }

    // rule(chunk) rewrites one chunk in place.
    template <class Rule>
    PIXEL_INLINE static void eachChunk(PixelImage image, Rule rule) {
        unsigned char* const pixels = image.pixels;
        const size_t bytes = image.byteCount();
        const size_t whole = bytes / Width * Width;
        for (size_t at = 0; at < whole; at += Width) {
            Bytes chunk;
            std::memcpy(&chunk, pixels + at, Width);
            rule(chunk);
            std::memcpy(pixels + at, &chunk, Width);
        }
        if (whole < bytes) {
            Bytes chunk = {};
            std::memcpy(&chunk, pixels + whole, bytes - whole);
            rule(chunk);
            std::memcpy(pixels + whole, &chunk, bytes - whole);
        }
    }

    PIXEL_INLINE static void ditherChunks(Bytes& lower, Bytes& upper);
};

template <int Width>
void PixelPasses<Width>::keepRuns(PixelImage image, const ByteRuns& runs) {
    SignedBytes lowest, highest;
    for (int lane = 0; lane < Width; ++lane) {
        lowest[lane] = biased(runs.lowest[lane % 4]);
        highest[lane] = biased(runs.highest[lane % 4]);
    }
    eachChunk(image, [&](Bytes& chunk) PIXEL_LAMBDA {
        const SignedBytes value = biased(chunk);
        chunk &= ~(Bytes)((lowest > value) | (value > highest));
    });
}

template <int Width>
void PixelPasses<Width>::flipColors(PixelImage image) {
    const Bytes alpha = alphaBytes();
    eachChunk(image, [&](Bytes& chunk) PIXEL_LAMBDA {
        const Words pixels = (Words)chunk;
        chunk = (Bytes)(moved(pixels, 1, 0) | moved(pixels, 2, 1) | moved(pixels, 0, 2)) | (chunk & alpha);
    });
}

template <int Width>
void PixelPasses<Width>::midTone(PixelImage image) {
    const Bytes alpha = alphaBytes();
    eachChunk(image, [&](Bytes& chunk) PIXEL_LAMBDA {
        const Words sum = byteSumOf((Words)chunk);
        const Words grey = (sum << shiftOf(0)) | (sum << shiftOf(1)) | (sum << shiftOf(2));
        chunk = (Bytes)grey | (chunk & alpha);
    });
}

template <int Width>
void PixelPasses<Width>::monoTone(PixelImage image, int lit) {
    const Bytes alpha = alphaBytes(), colour = colourBytes();
    eachChunk(image, [&](Bytes& chunk) PIXEL_LAMBDA {
        // Sums fit easily in signed lanes, which compare in one step.
        const SignedWords sum = (SignedWords)byteSumOf((Words)chunk);
        chunk = ((Bytes)(sum > lit - 1) & colour) | (chunk & alpha);
    });
}

// Per channel of a 2×2 block, how many of its pixels light up (0 to 4) follows the block's
// 8-bit sum; a dark block clears only its lower-left pixel and keeps the other three.
//   lower row: P Q      P lit from 52, V from 102, Q from 154, U from 205
//   upper row: U V
// A chunk holds the rows of several blocks side by side: P Q P Q ... below, U V U V ... above.
template <int Width>
PIXEL_INLINE void PixelPasses<Width>::ditherChunks(Bytes& lower, Bytes& upper) {
    const Bytes firstOfPair = repeatingMask(8, 4);  // the left pixel of each pair
    const Bytes secondOfPair = ~firstOfPair;
    const Bytes columns = lower + upper;
    const Pairs pairs = (Pairs)columns;
    const Bytes sum = columns + (Bytes)((pairs >> 32) | (pairs << 32));
    const SignedBytes level = biased(sum);
    const Bytes from52 = (Bytes)(level > biased(51)), from102 = (Bytes)(level > biased(101));
    const Bytes from154 = (Bytes)(level > biased(153)), from205 = (Bytes)(level > biased(204));
    const Bytes newLower = (firstOfPair & from52) | (secondOfPair & (from154 | (~from52 & lower)));
    const Bytes newUpper =
        (firstOfPair & (from205 | (~from52 & upper))) | (secondOfPair & (from102 | (~from52 & upper)));
    const Bytes colour = colourBytes();
    lower = (newLower & colour) | (lower & ~colour);
    upper = (newUpper & colour) | (upper & ~colour);
}

template <int Width>
void PixelPasses<Width>::dither(PixelImage image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    const size_t blockBytes = static_cast<size_t>(image.width / 2) * 8;  // whole blocks only
    const size_t wholeChunks = blockBytes / Width * Width;
    for (unsigned y = 0; y + 1 < image.height; y += 2) {
        unsigned char* const lowerRow = image.pixels + y * rowBytes;
        unsigned char* const upperRow = lowerRow + rowBytes;
        for (size_t at = 0; at < wholeChunks; at += Width) {
            Bytes lower, upper;
            std::memcpy(&lower, lowerRow + at, Width);
            std::memcpy(&upper, upperRow + at, Width);
            ditherChunks(lower, upper);
            std::memcpy(lowerRow + at, &lower, Width);
            std::memcpy(upperRow + at, &upper, Width);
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
