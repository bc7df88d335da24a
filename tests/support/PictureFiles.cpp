/*
 * Encodes pictures into memory as PNG, JPEG or BMP. rows first flattens a PixelSource into tightly
 * packed bytes, top row first. The stb writer then streams the encoded file through append into
 * the returned vector, and no file is touched.
 */
#include "PictureFiles.h"

#include <stb_image_write.h>

namespace {

// The picture as the writer takes it: top row first, `channels` bytes a pixel.
std::vector<unsigned char> rows(unsigned width, unsigned height, const PixelSource& pixel, int channels) {
    // Row by row from the top, each row left to right.
    std::vector<unsigned char> bytes;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const Rgba colour = pixel(x, y);
            // For 1 or 2 channels, red stands in for grey; the second channel is alpha, taken from
            // colour[3].
            if (channels <= 2) {
                bytes.push_back(static_cast<unsigned char>(colour[0]));
                if (channels == 2) bytes.push_back(static_cast<unsigned char>(colour[3]));
            } else {
                // For 3 or 4 channels, the colour's channels are copied in order, so 3 drops
                // alpha.
                for (int c = 0; c < channels; ++c) bytes.push_back(static_cast<unsigned char>(colour[c]));
            }
        }
    }
    return bytes;
}

// The stb writer calls this with the vector as context, possibly several times, and each chunk is
// appended in order.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<unsigned char> encodePng(unsigned width, unsigned height, const PixelSource& pixel, int channels) {
    std::vector<unsigned char> out;
    const auto bytes = rows(width, height, pixel, channels);
    // The row stride is width × channels, because rows holds no padding.
    stbi_write_png_to_func(append, &out, static_cast<int>(width), static_cast<int>(height), channels, bytes.data(),
                           static_cast<int>(width) * channels);
    return out;
}

std::vector<unsigned char> encodeJpeg(unsigned width, unsigned height, const PixelSource& pixel, int channels) {
    std::vector<unsigned char> out;
    const auto bytes = rows(width, height, pixel, channels);
    // 100 is the writer's highest JPEG quality.
    stbi_write_jpg_to_func(append, &out, static_cast<int>(width), static_cast<int>(height), channels, bytes.data(),
                           100);
    return out;
}

std::vector<unsigned char> encodeBmp(unsigned width, unsigned height, const PixelSource& pixel, int channels) {
    std::vector<unsigned char> out;
    const auto bytes = rows(width, height, pixel, channels);
    stbi_write_bmp_to_func(append, &out, static_cast<int>(width), static_cast<int>(height), channels, bytes.data());
    return out;
}
