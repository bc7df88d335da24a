#include "PictureFile.h"

#include "DecodedPictureCache.h"
#include "PictureSegments.h"
#include "RegularFile.h"
#include "StbImage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace {

unsigned little16(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8);
}

uint64_t little32(const unsigned char* bytes) {
    return little16(bytes) | (uint64_t{little16(bytes + 2)} << 16);
}

// TGA has no signature: its 18-byte header is checked field by field, as far as the
// decoder reads the format (colour-mapped, true-colour or grey, plain or run-length).
PictureHeader tgaHeader(const unsigned char* data, std::size_t size) {
    constexpr std::size_t headerBytes = 18;
    if (size < headerBytes) return {};
    const unsigned idLength = data[0], colourMapType = data[1], imageType = data[2];
    const unsigned mapLength = little16(data + 5), mapBits = data[7];
    const unsigned width = little16(data + 12), height = little16(data + 14);
    const unsigned bits = data[16], descriptor = data[17];
    const bool runLength = imageType >= 8;
    const unsigned kind = runLength ? imageType - 8 : imageType;
    if (width == 0 || height == 0 || imageType > 11) return {};
    uint64_t mapBytes = 0;
    if (colourMapType == 1) {
        const bool mapBitsKnown = mapBits == 8 || mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32;
        if (kind != 1 || !mapBitsKnown || mapLength == 0 || (bits != 8 && bits != 16)) return {};
        mapBytes = uint64_t{mapLength} * ((mapBits + 7) / 8);
    } else if (colourMapType == 0) {
        const bool greyBits = kind == 3 && (bits == 8 || bits == 16);
        const bool colourBits = kind == 2 && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
        if (!greyBits && !colourBits) return {};
    } else {
        return {};
    }
    const uint64_t dataStart = headerBytes + idLength + mapBytes;
    if (size < dataStart) return {};
    const uint64_t available = size - dataStart;
    const uint64_t pixels = uint64_t{width} * height;
    const uint64_t pixelBytes = (bits + 7) / 8;
    // A run-length packet is one count byte and one pixel for up to 128 pixels.
    const uint64_t fewestBytes = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (available < fewestBytes) return {};
    return {PictureFormat::Tga, width, height, (descriptor & 0x10) != 0};
}

// Width and height as the decoder reads them, for the three formats with a signature.
bool stbSize(const unsigned char* data, std::size_t size, unsigned& width, unsigned& height) {
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    int w = 0, h = 0;
    if (!stbPictureSize(data, static_cast<int>(size), w, h) || w <= 0 || h <= 0) return false;
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    return true;
}

// Deflate makes at most 1032 bytes of one; every PNG row holds a filter byte and at least
// one bit a pixel.
PictureHeader pngHeader(const unsigned char* data, std::size_t size) {
    unsigned width = 0, height = 0;
    if (!pngChunksFit(data, size) || !stbSize(data, size, width, height)) return {};
    const uint64_t fewestRawBytes = uint64_t{height} * (1 + (uint64_t{width} + 7) / 8);
    if (fewestRawBytes > uint64_t{size} * 1032) return {};
    return {PictureFormat::Png, width, height, false};
}

// The densest JPEG codes an 8 × 8 block of its one component in a single bit (a
// progressive scan's first pass): 512 pixels a byte.
PictureHeader jpegHeader(const unsigned char* data, std::size_t size) {
    unsigned width = 0, height = 0;
    if (!jpegSegmentsDecodable(data, size) || !stbSize(data, size, width, height)) return {};
    if (uint64_t{width} * height > uint64_t{size} * 512) return {};
    return {PictureFormat::Jpeg, width, height, false};
}

// The decoder reads uncompressed BMP only: rows of whole pixels, padded to 4 bytes, from
// the data offset on.
PictureHeader bmpHeader(const unsigned char* data, std::size_t size) {
    unsigned width = 0, height = 0;
    if (size < 30 || !stbSize(data, size, width, height)) return {};
    const uint64_t dataOffset = little32(data + 10);
    const uint64_t infoBytes = little32(data + 14);
    const unsigned bits = infoBytes == 12 ? little16(data + 24) : little16(data + 28);
    const uint64_t rowBytes = (uint64_t{width} * bits + 31) / 32 * 4;
    if (dataOffset + rowBytes * height > size) return {};
    return {PictureFormat::Bmp, width, height, false};
}

bool startsWith(const unsigned char* data, std::size_t size, const char* signature, std::size_t length) {
    return size >= length && std::memcmp(data, signature, length) == 0;
}

void mirrorColumns(TextureImage& image) {
    const std::size_t pixelBytes = image.channels;
    for (unsigned y = 0; y < image.height; ++y) {
        unsigned char* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width * pixelBytes;
        for (unsigned left = 0, right = image.width - 1; left < right; ++left, --right) {
            std::swap_ranges(row + left * pixelBytes, row + (left + 1) * pixelBytes, row + right * pixelBytes);
        }
    }
}

}  // namespace

PictureHeader readPictureHeader(const unsigned char* data, std::size_t size) {
    if (!data) return {};
    if (startsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return pngHeader(data, size);
    if (startsWith(data, size, "\xFF\xD8\xFF", 3)) return jpegHeader(data, size);
    if (startsWith(data, size, "BM", 2)) return bmpHeader(data, size);
    // No TGA begins like the three signatures: their second byte is no colour-map type.
    return tgaHeader(data, size);
}

uint64_t picturePixelBudget(unsigned largestTextureSide) {
    const uint64_t half = largestTextureSide / 2;
    return half * half;
}

bool decodeImage(const unsigned char* data, std::size_t size, uint64_t pixelBudget, TextureImage& image) {
    image = TextureImage();
    // The decoder counts bytes in an int.
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    const PictureHeader header = readPictureHeader(data, size);
    if (header.format == PictureFormat::Unknown) return false;
    if (uint64_t{header.width} * header.height > pixelBudget) return false;
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    if (!stbDecodePicture(data, static_cast<int>(size), width, height, channels, pixels)) return false;
    if (static_cast<unsigned>(width) != header.width || static_cast<unsigned>(height) != header.height) return false;
    image.width = header.width;
    image.height = header.height;
    image.channels = static_cast<unsigned>(channels);
    image.pixels = std::move(pixels);
    // The decoder puts the top row first, as the file's origin says, but keeps the file's
    // column order.
    if (header.rightToLeft) mirrorColumns(image);
    // Textures want the bottom row first.
    flipRows(image);
    return true;
}

std::size_t largestPictureFile(uint64_t pixelBudget) {
    // Five bytes a pixel (a run-length TGA storing each pixel in a packet of its own), then
    // a palette and a comment.
    const uint64_t largestFile = pixelBudget * 5 + (1u << 20);
    return static_cast<std::size_t>(std::min<uint64_t>(largestFile, INT_MAX));
}

bool loadImageFile(const std::string& path, uint64_t pixelBudget, TextureImage& image) {
    image = TextureImage();
    FileStamp stamp;
    if (findDecodedPicture(path, pixelBudget, image, stamp)) return true;
    std::vector<unsigned char> bytes;
    if (readWholeFile(path, largestPictureFile(pixelBudget), bytes) != FileRead::Read) return false;
    if (!decodeImage(bytes.data(), bytes.size(), pixelBudget, image)) return false;
    storeDecodedPicture(path, pixelBudget, stamp, image);
    return true;
}
