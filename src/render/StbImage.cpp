/*
 * Compiles stb_image here as a static, memory-only decoder for TGA, PNG, JPEG and BMP. It wraps
 * two of its calls: one reads the size from a header, and the other decodes the picture and copies
 * its pixels into a vector.
 */
#include "StbImage.h"

#include <cstddef>

// The decoders of the four formats and nothing else, private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

bool stbPictureSize(const unsigned char* data, int size, int& width, int& height) {
    int channels = 0;
    // stbi_info_from_memory also reports a channel count, which is dropped here.
    return stbi_info_from_memory(data, size, &width, &height, &channels) != 0;
}

bool stbDecodePicture(const unsigned char* data, int size, int& width, int& height, int& channels,
                      std::vector<unsigned char>& pixels) {
    pixels.clear();
    // A requested channel count of 0 keeps the file's own channels.
    unsigned char* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, 0);
    if (!decoded) return false;
    const bool sane = width > 0 && height > 0 && channels >= 1 && channels <= 4;
    // The pixels are copied out before the decoder's buffer is freed. A result outside 1 to 4
    // channels or with a side of 0 is refused and leaves pixels empty.
    if (sane) pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * channels);
    stbi_image_free(decoded);
    return sane;
}
