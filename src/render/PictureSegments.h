#pragma once
#include <cstddef>

// Walks of a file's own structure, made before the decoder sees it: the decoder trusts
// counts and names that a damaged or hostile file can set to anything.

// Every chunk after the PNG signature fits in the file (its length, type, data and check
// word), up to the end chunk or the end of the file.
bool pngChunksFit(const unsigned char* data, std::size_t size);

// Most scans a JPEG may have: a progressive file needs about ten, and each scan makes the
// decoder walk the whole picture again.
constexpr unsigned mostJpegScans = 64;

// The JPEG's segments up to its end marker fit in the file, no Huffman table holds more
// than the 256 codes a table has room for, every scan uses only tables defined before it,
// and there are at most mostJpegScans scans.
bool jpegSegmentsDecodable(const unsigned char* data, std::size_t size);
