#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A picture as the texture loader hands it to OpenGL: 4 bytes per pixel (red, green,
// blue, alpha), rows from the bottom of the picture up, so that texture coordinate
// (0, 0) is its lower-left corner.
struct TextureImage {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> pixels;
};

// Largest side a decoded picture may have; larger (or corrupt) headers are refused
// before anything is allocated.
constexpr unsigned maxImageSide = 16384;

// Decodes TGA (plain and run-length, true-colour and greyscale, with or without alpha),
// PNG, JPEG or BMP data into an upright picture. False, with `image` left empty, for
// data that is not a picture, is truncated before its header ends, or claims a size
// that it cannot hold.
bool decodeImage(const unsigned char* data, size_t size, TextureImage& image);

// Reads the whole file and decodes it; false when the file cannot be read or decoded.
bool loadImageFile(const std::string& path, TextureImage& image);

// Reverses the row order in place.
void flipRows(TextureImage& image);

// Smallest power of two not below n (1 for 0): the side of a loaded texture.
unsigned powerOfTwoAtLeast(unsigned n);

// Smallest power of two strictly above n (512 gives 1024, 0 gives 1): the side of a
// frame-capture texture.
unsigned powerOfTwoAbove(unsigned n);

// Bilinear resampling to the given size, edges clamped.
TextureImage scaleImage(const TextureImage& source, unsigned width, unsigned height);

// The next mipmap level: each side halved (never below 1), 2 x 2 texels averaged.
TextureImage halveImage(const TextureImage& source);

// Level 0 scaled to the texture size (a power of two per side, at most `maxSide`; an
// image already of that size is kept as it is), followed by every smaller mipmap level
// down to 1 x 1.
std::vector<TextureImage> buildMipmapChain(const TextureImage& image, unsigned maxSide);
