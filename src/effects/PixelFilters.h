#pragma once
#include <cstddef>

// Per-pixel rules of the colour filters, free of GL so that tests and benchmarks call them
// directly. Every rule rewrites the buffer in place and leaves alpha alone; run again on its
// own output (between two read-backs) it builds on what it did before.

// A picture as read back from the window: width × height pixels of R, G, B, A bytes, rows
// from the bottom of the window up.
struct PixelImage {
    unsigned char* pixels;
    unsigned width, height;

    size_t byteCount() const { return static_cast<size_t>(width) * height * 4; }
};

// A threshold on the byte scale after `elapsed` seconds of the effect's run.
inline float movingThreshold(float atStart, float changePerSecond, float elapsed) {
    return atStart + changePerSecond * elapsed;
}

// Each of R, G, B stays when above its threshold and becomes 0 otherwise.
void highPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB);

// Each of R, G, B stays when below its threshold and becomes 0 otherwise.
void lowPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB);

// (R, G, B) becomes (G, B, R): three runs bring the read colours back.
void flipColors(PixelImage image);

// R, G and B all become their 8-bit sum (the sum modulo 256, not an average).
void midTone(PixelImage image);

// R, G and B all become 255 when their 8-bit sum is above the threshold, else 0.
void monoTone(PixelImage image, float thresholdR);

// Each 2×2 block becomes, channel by channel, an ordered pattern of 0 and 255 chosen by the
// block's 8-bit sum. Only whole blocks change: an odd last column or row stays as it is.
void dither(PixelImage image);
