/*
 * Pixel helpers for TextureImage: reversing row order, rounding texture sides to powers of two,
 * and bilinear rescaling. Pixels lie row after row, each row width × channels bytes with no
 * padding, and pixelAt, flipRows and scaleImage all index by that layout.
 */
#include "TextureImage.h"

#include <algorithm>

namespace {

const unsigned char* pixelAt(const TextureImage& image, unsigned x, unsigned y) {
    // The offset is computed in size_t so that large images do not wrap an unsigned product.
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
}

}  // namespace

void flipRows(TextureImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * image.channels;
    unsigned char* top = image.pixels.data();
    // With a height of 0, bottom equals top and the loop below does nothing.
    unsigned char* bottom = top + (image.height ? (image.height - 1) * rowBytes : 0);
    // The pointers move toward each other until they meet or cross; with an odd height the middle
    // row stays where it is.
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

// The loop stops at 0x80000000 instead of shifting to 0, so any n above 2^31 gives 2^31. For
// example, 5 gives 8 and 8 gives 8.
unsigned powerOfTwoAtLeast(unsigned n) {
    unsigned side = 1;
    while (side < n && side < 0x80000000u) side <<= 1;
    return side;
}

// This uses the same cap at 2^31; 8 gives 16 here, where powerOfTwoAtLeast gives 8.
unsigned powerOfTwoAbove(unsigned n) {
    unsigned side = 1;
    while (side <= n && side < 0x80000000u) side <<= 1;
    return side;
}

TextureImage scaleImage(const TextureImage& source, unsigned width, unsigned height) {
    TextureImage scaled;
    // A zero side on either image yields an empty image with the default 4 channels.
    if (source.width == 0 || source.height == 0 || width == 0 || height == 0) return scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.channels = source.channels;
    scaled.pixels.resize(static_cast<size_t>(width) * height * source.channels);

    // Where the centre of target texel i falls in the source, clamped to the edge texels.
    auto sourcePosition = [](unsigned i, unsigned targetSide, unsigned sourceSide, unsigned& first, unsigned& second,
                             float& weight) {
        // This maps texel centres between the two sizes. Scaling 4 texels to 8, target 0 falls at
        // -0.25 and is clamped to 0. Target 3 falls at 1.25, which reads texels 1 and 2 with
        // weight 0.25.
        float position = (i + 0.5f) * sourceSide / targetSide - 0.5f;
        position = std::clamp(position, 0.0f, static_cast<float>(sourceSide - 1));
        first = static_cast<unsigned>(position);
        // At the last source texel, second stays on that texel, and the clamp gives it weight 0,
        // so reads never leave the image.
        second = std::min(first + 1, sourceSide - 1);
        weight = position - first;
    };

    unsigned char* out = scaled.pixels.data();
    for (unsigned y = 0; y < height; ++y) {
        unsigned y0, y1;
        float fy;
        sourcePosition(y, height, source.height, y0, y1, fy);
        for (unsigned x = 0; x < width; ++x) {
            unsigned x0, x1;
            float fx;
            sourcePosition(x, width, source.width, x0, x1, fx);
            const unsigned char* a = pixelAt(source, x0, y0);
            const unsigned char* b = pixelAt(source, x1, y0);
            const unsigned char* c = pixelAt(source, x0, y1);
            const unsigned char* d = pixelAt(source, x1, y1);
            // Each channel is interpolated along both rows by fx, then between the rows by fy. The
            // added 0.5 makes the truncation to a byte round to nearest.
            for (unsigned channel = 0; channel < source.channels; ++channel) {
                const float lower = a[channel] + (b[channel] - a[channel]) * fx;
                const float upper = c[channel] + (d[channel] - c[channel]) * fx;
                *out++ = static_cast<unsigned char>(lower + (upper - lower) * fy + 0.5f);
            }
        }
    }
    return scaled;
}
