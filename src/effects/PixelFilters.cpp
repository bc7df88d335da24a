#include "PixelFilters.h"

namespace {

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

void keepRuns(PixelImage image, KeptRun red, KeptRun green, KeptRun blue) {
    const KeptRun runs[3] = {red, green, blue};
    unsigned char* pixel = image.pixels;
    unsigned char* const end = pixel + image.byteCount();
    for (; pixel != end; pixel += 4) {
        for (int channel = 0; channel < 3; ++channel) {
            const int value = pixel[channel];
            const bool kept = value >= runs[channel].lowest && value <= runs[channel].highest;
            pixel[channel] = kept ? value : 0;
        }
    }
}

}  // namespace

void highPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    keepRuns(image, keptAbove(thresholdR), keptAbove(thresholdG), keptAbove(thresholdB));
}

void lowPass(PixelImage image, float thresholdR, float thresholdG, float thresholdB) {
    keepRuns(image, keptBelow(thresholdR), keptBelow(thresholdG), keptBelow(thresholdB));
}

void flipColors(PixelImage image) {
    unsigned char* pixel = image.pixels;
    unsigned char* const end = pixel + image.byteCount();
    for (; pixel != end; pixel += 4) {
        const unsigned char red = pixel[0];
        pixel[0] = pixel[1];
        pixel[1] = pixel[2];
        pixel[2] = red;
    }
}

void midTone(PixelImage image) {
    unsigned char* pixel = image.pixels;
    unsigned char* const end = pixel + image.byteCount();
    for (; pixel != end; pixel += 4) {
        const unsigned char sum = static_cast<unsigned char>(pixel[0] + pixel[1] + pixel[2]);
        pixel[0] = pixel[1] = pixel[2] = sum;
    }
}

void monoTone(PixelImage image, float thresholdR) {
    const int lit = keptAbove(thresholdR).lowest;
    unsigned char* pixel = image.pixels;
    unsigned char* const end = pixel + image.byteCount();
    for (; pixel != end; pixel += 4) {
        const int sum = static_cast<unsigned char>(pixel[0] + pixel[1] + pixel[2]);
        const unsigned char tone = sum >= lit ? 255 : 0;
        pixel[0] = pixel[1] = pixel[2] = tone;
    }
}

void dither(PixelImage image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    const size_t blockRowBytes = static_cast<size_t>(image.width / 2) * 8;
    for (unsigned y = 0; y + 1 < image.height; y += 2) {
        unsigned char* lower = image.pixels + y * rowBytes;
        unsigned char* upper = lower + rowBytes;
        for (size_t x = 0; x < blockRowBytes; x += 8) {
            for (size_t channel = x; channel < x + 3; ++channel) {
                unsigned char& p = lower[channel];
                unsigned char& q = lower[channel + 4];
                unsigned char& u = upper[channel];
                unsigned char& v = upper[channel + 4];
                const unsigned char sum = static_cast<unsigned char>(p + q + u + v);
                // Lit share of the block: 0 to 4 pixels of P, V, Q, U in that order; a dark
                // block only clears P and keeps the rest.
                const int level = (sum >= 52) + (sum >= 102) + (sum >= 154) + (sum >= 205);
                const unsigned char kept = level == 0 ? 0xFF : 0;
                p = level >= 1 ? 255 : 0;
                v = static_cast<unsigned char>((v & kept) | (level >= 2 ? 255 : 0));
                q = static_cast<unsigned char>((q & kept) | (level >= 3 ? 255 : 0));
                u = static_cast<unsigned char>((u & kept) | (level >= 4 ? 255 : 0));
            }
        }
    }
}
