#pragma once
#include "TgaFile.h"

#include <vector>

// PNG, JPEG and BMP pictures for tests that load images, written by stb's image writer.
// pixel(x, y) counts rows from the top; `channels` is 1 (grey, from the red channel), 2
// (grey and alpha), 3 or 4 (with alpha). JPEG stores 3 channels whatever it is given, BMP
// 3 or 4.
std::vector<unsigned char> encodePng(unsigned width, unsigned height, const PixelSource& pixel, int channels);
std::vector<unsigned char> encodeJpeg(unsigned width, unsigned height, const PixelSource& pixel, int channels);
std::vector<unsigned char> encodeBmp(unsigned width, unsigned height, const PixelSource& pixel, int channels);
