/*
 * Builds TGA images in memory and writes them to files. encodeTga writes the 18-byte header, then
 * walks rows and columns in the stored order the format's flags select. It maps each position back
 * to the top-left coordinates that PixelSource uses and encodes each pixel with storedPixel.
 * Run-length packets are made one row at a time, so no packet crosses a row.
 */
#include "TgaFile.h"

#include <fstream>

namespace {

// TGA stores shorts low byte first: 640 becomes 0x80, 0x02.
void putShort(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// One pixel as stored: grey, or blue, green, red and maybe alpha.
std::vector<unsigned char> storedPixel(const Rgba& colour, int bitsPerPixel) {
    auto byte = [](int value) { return static_cast<unsigned char>(value); };
    // Greyscale keeps only the red channel.
    if (bitsPerPixel == 8) return {byte(colour[0])};
    if (bitsPerPixel == 24) return {byte(colour[2]), byte(colour[1]), byte(colour[0])};
    // Every depth other than 8 and 24 lands here with four bytes, alpha last.
    return {byte(colour[2]), byte(colour[1]), byte(colour[0]), byte(colour[3])};
}

// Packets of one row: a run of 2 to 128 equal pixels, or up to 128 pixels stored as they are.
void appendRunLengthRow(std::vector<unsigned char>& out, const std::vector<std::vector<unsigned char>>& row) {
    size_t i = 0;
    while (i < row.size()) {
        // A run stops at 128, the most that the seven count bits (count minus one, 0 to 127) can
        // hold.
        size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            // The high bit marks a run, and one stored pixel stands for all of it: a run of 5
            // gives 0x84.
            out.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
            out.insert(out.end(), row[i].begin(), row[i].end());
            i += run;
            continue;
        }
        size_t raw = 1;
        // A raw packet stops before a pair of equal pixels so that pair can start a run: for A B C
        // C the raw packet takes A and B, and the next pass makes a run of C C.
        while (i + raw < row.size() && raw < 128 && !(i + raw + 1 < row.size() && row[i + raw] == row[i + raw + 1]))
            ++raw;
        // The high bit is clear and the pixels follow as they are.
        out.push_back(static_cast<unsigned char>(raw - 1));
        for (size_t k = 0; k < raw; ++k) out.insert(out.end(), row[i + k].begin(), row[i + k].end());
        i += raw;
    }
}

}  // namespace

std::vector<unsigned char> encodeTga(unsigned width, unsigned height, const PixelSource& pixel, TgaFormat format) {
    const bool grey = format.bitsPerPixel == 8;
    // Type 2 is true colour and 3 is greyscale; adding 8 gives the run-length types 10 and 11.
    const unsigned char imageType = (grey ? 3 : 2) + (format.runLength ? 8 : 0);
    // No image ID and no colour map.
    std::vector<unsigned char> out = {0, 0, imageType, 0, 0, 0, 0, 0};
    putShort(out, 0);
    putShort(out, 0);
    putShort(out, width);
    putShort(out, height);
    out.push_back(static_cast<unsigned char>(format.bitsPerPixel));
    // The low bits give the alpha bits per pixel, 0x20 marks rows stored from the top, and 0x10
    // marks columns stored from the right.
    const unsigned char alphaBits = format.bitsPerPixel == 32 ? 8 : 0;
    out.push_back(
        static_cast<unsigned char>(alphaBits | (format.topFirst ? 0x20 : 0) | (format.rightFirst ? 0x10 : 0)));

    for (unsigned storedRow = 0; storedRow < height; ++storedRow) {
        // Bottom first by default: for a height of 4, stored row 0 is y 3.
        const unsigned y = format.topFirst ? storedRow : height - 1 - storedRow;
        std::vector<std::vector<unsigned char>> row;
        for (unsigned storedColumn = 0; storedColumn < width; ++storedColumn) {
            const unsigned x = format.rightFirst ? width - 1 - storedColumn : storedColumn;
            row.push_back(storedPixel(pixel(x, y), format.bitsPerPixel));
        }
        if (format.runLength) {
            appendRunLengthRow(out, row);
        } else {
            for (const auto& bytes : row) out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state covers failure to open and failure to write alike.
    return static_cast<bool>(file);
}

bool writeTga(const std::string& path, unsigned width, unsigned height, const PixelSource& pixel, TgaFormat format) {
    return writeBytes(path, encodeTga(width, height, pixel, format));
}
