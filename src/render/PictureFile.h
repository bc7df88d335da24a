#pragma once
#include "TextureImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The picture formats a demo may use. Anything else (an HDR, GIF or PSD file named
// logo.tga, text, a damaged header) is refused before any decoder sees it.
enum class PictureFormat { Unknown, Tga, Png, Jpeg, Bmp };

// What a picture file says of itself.
struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    unsigned width = 0;
    unsigned height = 0;
    bool rightToLeft = false;  // TGA: the columns are stored from the right edge
};

// Recognises the format by the file's first bytes (PNG, JPEG and BMP by their signatures,
// TGA by a header that only a TGA has) and reads the size. Unknown also when the file is
// too short for the pixels its header claims: every stored pixel of a plain TGA or BMP,
// the least a run-length TGA, a PNG or a JPEG can pack them into.
PictureHeader readPictureHeader(const unsigned char* data, std::size_t size);

// Most pixels a loaded picture may have when the driver's largest texture has
// `largestTextureSide` texels a side: a quarter of that texture, so that the decoded
// picture and its texture (each side rounded up to a power of two, at most doubled) never
// cost more than the driver's largest texture. 8192 × 8192 when the largest side is 16384.
uint64_t picturePixelBudget(unsigned largestTextureSide);

// The bound for pictures read without a texture in view (the dot matrix): that of a driver
// whose largest texture has 16384 texels a side, as Mesa's llvmpipe.
constexpr unsigned readerTextureSide = 16384;

// Decodes a picture of at most `pixelBudget` pixels into an upright image in the file's
// own channels. False, with `image` left empty, for data that is no picture of the four
// formats, cannot hold what it claims, or has more pixels than the budget.
bool decodeImage(const unsigned char* data, std::size_t size, uint64_t pixelBudget, TextureImage& image);

// The largest file that can hold a picture within the budget.
std::size_t largestPictureFile(uint64_t pixelBudget);

// Reads the file (a regular file no larger than the largest picture of the budget can
// take) and decodes it; false when it cannot be read or decoded. With the decoded-picture
// cache on, an unchanged file is not read again.
bool loadImageFile(const std::string& path, uint64_t pixelBudget, TextureImage& image);
