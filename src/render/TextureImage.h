#pragma once
#include <cstddef>
#include <vector>

// A picture as the texture loader hands it to OpenGL: `channels` bytes a pixel as the file
// holds them (1 grey, 2 grey and alpha, 3 red, green and blue, 4 with alpha), rows from the
// bottom of the picture up, so that texture coordinate (0, 0) is its lower-left corner.
struct TextureImage {
    unsigned width = 0;
    unsigned height = 0;
    unsigned channels = 4;
    std::vector<unsigned char> pixels;
};

// Reverses the row order in place.
void flipRows(TextureImage& image);

// Smallest power of two not below n (1 for 0): the side of a loaded texture.
unsigned powerOfTwoAtLeast(unsigned n);

// Smallest power of two strictly above n (512 gives 1024, 0 gives 1): the side of a
// frame-capture texture.
unsigned powerOfTwoAbove(unsigned n);

// Bilinear resampling to the given size, edges clamped, channels kept.
TextureImage scaleImage(const TextureImage& source, unsigned width, unsigned height);
