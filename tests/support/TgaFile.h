#pragma once
#include "GLContext.h"

#include <functional>
#include <string>
#include <vector>

// Writes Truevision TGA pictures for tests that load images.
struct TgaFormat {
    int bitsPerPixel = 24;    // 8 (greyscale, from the red channel), 24 or 32 (with alpha)
    bool runLength = false;   // run-length packets instead of plain pixels
    bool topFirst = false;    // rows stored from the top (the default TGA order is bottom first)
    bool rightFirst = false;  // columns stored from the right (the default order is left first)
};

// pixel(x, y) is the picture's colour at column x and row y, rows counted from the top.
using PixelSource = std::function<Rgba(unsigned x, unsigned y)>;

std::vector<unsigned char> encodeTga(unsigned width, unsigned height, const PixelSource& pixel, TgaFormat format = {});

// encodeTga written to a file; false when the file cannot be written.
bool writeTga(const std::string& path, unsigned width, unsigned height, const PixelSource& pixel,
              TgaFormat format = {});

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
