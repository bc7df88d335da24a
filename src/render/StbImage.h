#pragma once
#include <vector>

// The picture decoder, in a file of its own so that its build flags stay its own. Both
// take the file's bytes, at most INT_MAX of them.

// The size the decoder reads from a PNG, JPEG or BMP header; false when it reads none.
bool stbPictureSize(const unsigned char* data, int size, int& width, int& height);

// Decodes a TGA, PNG, JPEG or BMP in its own channels, top row first; false, with
// `pixels` left empty, when the decoder refuses it.
bool stbDecodePicture(const unsigned char* data, int size, int& width, int& height, int& channels,
                      std::vector<unsigned char>& pixels);
