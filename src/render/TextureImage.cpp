#include "TextureImage.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// No format stb reads packs more than about 8,300 pixels into one byte of file (a 1-bit
// PNG at deflate's best ratio); a header claiming more than that is corrupt, and
// decoding it would only allocate memory to fill with nothing.
constexpr uint64_t maxPixelsPerByte = 8300;

const unsigned char* pixelAt(const TextureImage& image, unsigned x, unsigned y) {
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
}

}  // namespace

bool decodeImage(const unsigned char* data, size_t size, TextureImage& image) {
    image = TextureImage();
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0) return false;
    if (static_cast<unsigned>(width) > maxImageSide || static_cast<unsigned>(height) > maxImageSide) return false;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > size * maxPixelsPerByte) return false;

    unsigned char* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!decoded) return false;
    image.width = static_cast<unsigned>(width);
    image.height = static_cast<unsigned>(height);
    image.pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    // stb hands the top row first; textures want the bottom row first.
    flipRows(image);
    return true;
}

bool loadImageFile(const std::string& path, TextureImage& image) {
    image = TextureImage();
    // C streams: reading a folder or a vanishing file is an error to report, not an exception.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
    const bool readWhole = !std::ferror(file);
    std::fclose(file);
    return readWhole && decodeImage(bytes.data(), bytes.size(), image);
}

void flipRows(TextureImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    unsigned char* top = image.pixels.data();
    unsigned char* bottom = top + (image.height ? (image.height - 1) * rowBytes : 0);
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

unsigned powerOfTwoAtLeast(unsigned n) {
    unsigned side = 1;
    while (side < n && side < 0x80000000u) side <<= 1;
    return side;
}

unsigned powerOfTwoAbove(unsigned n) {
    unsigned side = 1;
    while (side <= n && side < 0x80000000u) side <<= 1;
    return side;
}

TextureImage scaleImage(const TextureImage& source, unsigned width, unsigned height) {
    TextureImage scaled;
    if (source.width == 0 || source.height == 0 || width == 0 || height == 0) return scaled;
    scaled.width = width;
    scaled.height = height;
    scaled.pixels.resize(static_cast<size_t>(width) * height * 4);

    // Where the centre of target texel i falls in the source, clamped to the edge texels.
    auto sourcePosition = [](unsigned i, unsigned targetSide, unsigned sourceSide, unsigned& first,
                             unsigned& second, float& weight) {
        float position = (i + 0.5f) * sourceSide / targetSide - 0.5f;
        position = std::clamp(position, 0.0f, static_cast<float>(sourceSide - 1));
        first = static_cast<unsigned>(position);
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
            for (int channel = 0; channel < 4; ++channel) {
                const float lower = a[channel] + (b[channel] - a[channel]) * fx;
                const float upper = c[channel] + (d[channel] - c[channel]) * fx;
                *out++ = static_cast<unsigned char>(lower + (upper - lower) * fy + 0.5f);
            }
        }
    }
    return scaled;
}

TextureImage halveImage(const TextureImage& source) {
    TextureImage half;
    if (source.width == 0 || source.height == 0) return half;
    half.width = std::max(1u, source.width / 2);
    half.height = std::max(1u, source.height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * half.height * 4);
    unsigned char* out = half.pixels.data();
    for (unsigned y = 0; y < half.height; ++y) {
        const unsigned y0 = std::min(2 * y, source.height - 1);
        const unsigned y1 = std::min(2 * y + 1, source.height - 1);
        for (unsigned x = 0; x < half.width; ++x) {
            const unsigned x0 = std::min(2 * x, source.width - 1);
            const unsigned x1 = std::min(2 * x + 1, source.width - 1);
            const unsigned char* a = pixelAt(source, x0, y0);
            const unsigned char* b = pixelAt(source, x1, y0);
            const unsigned char* c = pixelAt(source, x0, y1);
            const unsigned char* d = pixelAt(source, x1, y1);
            for (int channel = 0; channel < 4; ++channel) {
                *out++ = static_cast<unsigned char>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<TextureImage> buildMipmapChain(const TextureImage& image, unsigned maxSide) {
    std::vector<TextureImage> levels;
    if (image.width == 0 || image.height == 0) return levels;
    const unsigned width = std::min(powerOfTwoAtLeast(image.width), maxSide);
    const unsigned height = std::min(powerOfTwoAtLeast(image.height), maxSide);
    if (width == image.width && height == image.height) {
        levels.push_back(image);
    } else {
        levels.push_back(scaleImage(image, width, height));
    }
    while (levels.back().width > 1 || levels.back().height > 1) {
        levels.push_back(halveImage(levels.back()));
    }
    return levels;
}
