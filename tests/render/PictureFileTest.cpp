#include "PictureFile.h"
#include "PictureFiles.h"
#include "PictureSegments.h"
#include "ScratchDir.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

const uint64_t budget = picturePixelBudget(16384);

// The pixel at column x of decoded row `row` (0 = bottom), widened to RGBA as OpenGL
// reads it: grey into red, green and blue, a missing alpha opaque.
Rgba texel(const TextureImage& image, unsigned x, unsigned row) {
    const unsigned char* p = &image.pixels[(static_cast<size_t>(row) * image.width + x) * image.channels];
    switch (image.channels) {
    case 1: return {p[0], p[0], p[0], 255};
    case 2: return {p[0], p[0], p[0], p[1]};
    case 3: return {p[0], p[1], p[2], 255};
    default: return {p[0], p[1], p[2], p[3]};
    }
}

// Top half one colour, bottom half another: the row order shows at a glance.
const Rgba topColour = {0, 200, 40, 255};
const Rgba bottomColour = {220, 30, 10, 128};

Rgba halves(unsigned, unsigned y, unsigned height) {
    return y < height / 2 ? topColour : bottomColour;
}

// What a file of `channels` channels keeps of a colour.
Rgba stored(Rgba colour, unsigned channels) {
    if (channels <= 2) colour[1] = colour[2] = colour[0];
    if (channels == 1 || channels == 3) colour[3] = 255;
    return colour;
}

bool decodes(const std::vector<unsigned char>& bytes, uint64_t pixelBudget = budget) {
    TextureImage image;
    const bool decoded = decodeImage(bytes.data(), bytes.size(), pixelBudget, image);
    EXPECT_EQ(decoded, !image.pixels.empty());
    return decoded;
}

void expectHalves(const TextureImage& image, unsigned width, unsigned height, unsigned channels, int tolerance) {
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.channels, channels);
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(width) * height * channels);
    const Rgba bottom = stored(bottomColour, channels), top = stored(topColour, channels);
    const struct {
        unsigned x, row;
        Rgba expected;
    } samples[] = {
        {0, 0, bottom}, {width - 1, height / 2 - 1, bottom}, {0, height / 2, top}, {width - 1, height - 1, top}};
    for (const auto& sample : samples) {
        const Rgba actual = texel(image, sample.x, sample.row);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[c], sample.expected[c], tolerance) << sample.x << "," << sample.row << " channel " << c;
        }
    }
}

}  // namespace

struct TgaCase {
    const char* name;
    TgaFormat format;
    unsigned channels;
};

class TgaDecoding : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaDecoding, BottomRowComesFirstInTheFilesOwnChannels) {
    const unsigned width = 30, height = 20;
    const auto bytes = encodeTga(
        width, height, [&](unsigned x, unsigned y) { return halves(x, y, height); }, GetParam().format);
    TextureImage image;
    ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), budget, image));
    expectHalves(image, width, height, GetParam().channels, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, TgaDecoding,
                         ::testing::Values(TgaCase{"TrueColour", {24, false, false}, 3},
                                           TgaCase{"TrueColourAlpha", {32, false, false}, 4},
                                           TgaCase{"Greyscale", {8, false, false}, 1},
                                           TgaCase{"RunLengthTrueColour", {24, true, false}, 3},
                                           TgaCase{"RunLengthAlpha", {32, true, false}, 4},
                                           TgaCase{"RunLengthGreyscale", {8, true, false}, 1},
                                           TgaCase{"TopFirstTrueColour", {24, false, true}, 3},
                                           TgaCase{"TopFirstRunLengthAlpha", {32, true, true}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows from the top or the bottom, columns from the left or the right: the same picture,
// upright and unmirrored.
TEST(PictureFile, EveryTgaOriginGivesTheSameUprightPicture) {
    auto distinct = [](unsigned x, unsigned y) {
        return Rgba{static_cast<int>(40 * x + y), 7, static_cast<int>(y), 255};
    };
    const unsigned width = 5, height = 3;
    for (bool runLength : {false, true}) {
        for (bool topFirst : {false, true}) {
            for (bool rightFirst : {false, true}) {
                SCOPED_TRACE(std::string(topFirst ? "top" : "bottom") + (rightFirst ? " right" : " left") +
                             (runLength ? " run-length" : ""));
                TgaFormat format{24, runLength, topFirst};
                format.rightFirst = rightFirst;
                const auto bytes = encodeTga(width, height, distinct, format);
                TextureImage image;
                ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), budget, image));
                for (unsigned row = 0; row < height; ++row) {
                    for (unsigned x = 0; x < width; ++x) {
                        EXPECT_EQ(texel(image, x, row), distinct(x, height - 1 - row)) << x << "," << row;
                    }
                }
            }
        }
    }
}

TEST(PictureFile, RunLengthFileIsSmallerAndDecodesToTheSamePicture) {
    // A picture with runs and with noise, so that both packet kinds occur.
    auto pixel = [](unsigned x, unsigned y) -> Rgba {
        if (y < 8) return {10, 20, 30, 255};
        const int v = static_cast<int>((x * 37 + y * 11) % 251);
        return {v, 255 - v, v / 2, 255};
    };
    const auto plain = encodeTga(64, 16, pixel, {24, false, false});
    const auto packed = encodeTga(64, 16, pixel, {24, true, false});
    EXPECT_LT(packed.size(), plain.size());
    TextureImage fromPlain, fromPacked;
    ASSERT_TRUE(decodeImage(plain.data(), plain.size(), budget, fromPlain));
    ASSERT_TRUE(decodeImage(packed.data(), packed.size(), budget, fromPacked));
    EXPECT_EQ(fromPlain.pixels, fromPacked.pixels);
}

// PNG, JPEG and BMP, recognised by their signatures, upright in the channels they store.
TEST(PictureFile, PngJpegAndBmpDecodeUprightInTheirOwnChannels) {
    const unsigned width = 24, height = 16;
    auto pixel = [&](unsigned x, unsigned y) { return halves(x, y, height); };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        PictureFormat format;
        unsigned channels;
        int tolerance;  // JPEG is lossy
    };
    const Case cases[] = {
        {"grey PNG", encodePng(width, height, pixel, 1), PictureFormat::Png, 1, 0},
        {"grey and alpha PNG", encodePng(width, height, pixel, 2), PictureFormat::Png, 2, 0},
        {"colour PNG", encodePng(width, height, pixel, 3), PictureFormat::Png, 3, 0},
        {"colour and alpha PNG", encodePng(width, height, pixel, 4), PictureFormat::Png, 4, 0},
        {"colour JPEG", encodeJpeg(width, height, pixel, 3), PictureFormat::Jpeg, 3, 6},
        {"colour BMP", encodeBmp(width, height, pixel, 3), PictureFormat::Bmp, 3, 0},
        {"colour and alpha BMP", encodeBmp(width, height, pixel, 4), PictureFormat::Bmp, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureHeader header = readPictureHeader(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, width);
        EXPECT_EQ(header.height, height);
        TextureImage image;
        ASSERT_TRUE(decodeImage(c.bytes.data(), c.bytes.size(), budget, image));
        expectHalves(image, width, height, c.channels, c.tolerance);
    }
}

// Other formats named like a picture, and headers no TGA has, are refused before any
// decoder runs: a 50-byte Radiance HDR file named logo.tga once sent the decoder into an
// endless loop.
TEST(PictureFile, OtherFormatsAndImpossibleHeadersAreNoPicture) {
    auto tgaWith = [](size_t offset, unsigned char value) {
        auto bytes = encodeTga(4, 4, [](unsigned, unsigned) { return Rgba{1, 2, 3, 255}; });
        bytes[offset] = value;
        return bytes;
    };
    auto text = [](const std::string& content) { return std::vector<unsigned char>(content.begin(), content.end()); };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"text", text("not an image at all, just some words")},
        {"Radiance HDR", text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n\x02\x02\x00\x02\x01\x01")},
        {"GIF", text("GIF89a\x04\x00\x04\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x04\x00\x04\x00")},
        {"Photoshop", text("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x04\x00\x00\x00\x04\x00\x08")},
        {"PNM", text("P6\n4 4\n255\n" + std::string(48, 'x'))},
        {"TGA with colour-map type 2", tgaWith(1, 2)},
        {"TGA of image type 4", tgaWith(2, 4)},
        {"TGA with 12 bits a pixel", tgaWith(16, 12)},
        {"TGA of width 0",
         [&] {
             auto bytes = tgaWith(12, 0);
             bytes[13] = 0;
             return bytes;
         }()},
        {"PNG signature alone", text("\x89PNG\r\n\x1a\n")},
        {"BM and nothing after", text("BM")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readPictureHeader(c.bytes.data(), c.bytes.size()).format, PictureFormat::Unknown) << c.name;
        EXPECT_FALSE(decodes(c.bytes)) << c.name;
    }
    EXPECT_EQ(readPictureHeader(nullptr, 10).format, PictureFormat::Unknown);
}

// A header may claim any size: a file that cannot hold the pixels it claims is refused
// before anything is allocated for them. Whole, each of these files decodes.
TEST(PictureFile, FilesTooShortForThePixelsTheyClaimAreRefused) {
    auto pixel = [](unsigned x, unsigned y) {
        return Rgba{static_cast<int>(x * 6), static_cast<int>(y * 11), 77, 200};
    };
    auto cut = [](std::vector<unsigned char> bytes, size_t lost) {
        bytes.resize(bytes.size() - lost);
        return bytes;
    };
    // Rewrites a header's size fields: TGA little-endian 16-bit, PNG big-endian 32-bit,
    // JPEG big-endian 16-bit after the frame marker.
    auto tgaClaiming = [](std::vector<unsigned char> bytes, unsigned width, unsigned height) {
        bytes[12] = width & 0xFF, bytes[13] = width >> 8, bytes[14] = height & 0xFF, bytes[15] = height >> 8;
        return bytes;
    };
    auto pngClaiming = [](std::vector<unsigned char> bytes, unsigned side) {
        for (size_t at : {16u, 20u}) {
            for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<unsigned char>(side >> (24 - 8 * b));
        }
        return bytes;
    };
    auto jpegClaiming = [](std::vector<unsigned char> bytes, unsigned side) {
        for (size_t at = 2; at + 8 < bytes.size(); ++at) {
            if (bytes[at] == 0xFF && (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2)) {
                bytes[at + 5] = bytes[at + 7] = static_cast<unsigned char>(side >> 8);
                bytes[at + 6] = bytes[at + 8] = static_cast<unsigned char>(side & 0xFF);
                break;
            }
        }
        return bytes;
    };
    const auto plainTga = encodeTga(37, 23, pixel, {32, false, false});
    const auto packedTga = encodeTga(37, 23, pixel, {32, true, false});
    const auto png = encodePng(37, 23, pixel, 4);
    const auto jpeg = encodeJpeg(37, 23, pixel, 3);
    const auto bmp = encodeBmp(37, 23, pixel, 3);
    for (const auto* whole : {&plainTga, &packedTga, &png, &jpeg, &bmp}) EXPECT_TRUE(decodes(*whole));

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"plain TGA a byte short", cut(plainTga, 1)},
        {"plain TGA claiming 4000 x 4000", tgaClaiming(plainTga, 4000, 4000)},
        {"run-length TGA claiming 16000 x 16000", tgaClaiming(packedTga, 16000, 16000)},
        {"run-length TGA cut to its header", cut(packedTga, packedTga.size() - 18)},
        {"BMP a byte short", cut(bmp, 1)},
        {"PNG claiming 60000 x 60000", pngClaiming(png, 60000)},
        {"JPEG claiming 60000 x 60000", jpegClaiming(jpeg, 60000)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readPictureHeader(c.bytes.data(), c.bytes.size()).format, PictureFormat::Unknown) << c.name;
        EXPECT_FALSE(decodes(c.bytes)) << c.name;
    }
}

// Counts and names inside a JPEG or PNG that the decoder would trust: a Huffman table
// of more codes than it has room for overran the heap, a scan naming a table never defined
// read uninitialised memory, hundreds of scans held a frame for seconds, and a chunk
// claiming more bytes than the file holds had the decoder reserve them.
TEST(PictureFile, StructuresTheDecoderWouldTrustAreCheckedFirst) {
    auto pixel = [](unsigned x, unsigned y) {
        return Rgba{static_cast<int>(x * 6), static_cast<int>(y * 11), 77, 200};
    };
    const auto jpeg = encodeJpeg(37, 23, pixel, 3);
    const auto png = encodePng(37, 23, pixel, 4);
    ASSERT_TRUE(decodes(jpeg));
    ASSERT_TRUE(decodes(png));
    // The offset of the first marker `marker` of the JPEG.
    auto markerAt = [&jpeg](unsigned char marker) {
        for (size_t at = 2; at + 1 < jpeg.size(); ++at) {
            if (jpeg[at] == 0xFF && jpeg[at + 1] == marker) return at;
        }
        return jpeg.size();
    };
    const size_t table = markerAt(0xC4), scan = markerAt(0xDA), end = markerAt(0xD9);
    ASSERT_LT(end, jpeg.size());

    auto tooManyCodes = jpeg;
    for (size_t count = 0; count < 16; ++count) tooManyCodes[table + 5 + count] = 255;
    auto undefinedTable = jpeg;
    undefinedTable[scan + 6] = 0x33;  // the first component's DC and AC tables: 3, never defined
    // The scan and its data 65 times over.
    std::vector<unsigned char> manyScans(jpeg.begin(), jpeg.begin() + static_cast<long>(scan));
    for (unsigned copy = 0; copy <= mostJpegScans; ++copy) {
        manyScans.insert(manyScans.end(), jpeg.begin() + static_cast<long>(scan),
                         jpeg.begin() + static_cast<long>(end));
    }
    manyScans.insert(manyScans.end(), jpeg.begin() + static_cast<long>(end), jpeg.end());
    auto chunkBeyondTheFile = png;
    const size_t data = 8 + 12 + 13;  // the signature, then the header chunk
    chunkBeyondTheFile[data] = 0x7F;  // the data chunk's length: about 2 GB

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"JPEG Huffman table of 4080 codes", tooManyCodes},
        {"JPEG scan naming an undefined table", undefinedTable},
        {"JPEG of 65 scans", manyScans},
        {"PNG chunk longer than the file", chunkBeyondTheFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readPictureHeader(c.bytes.data(), c.bytes.size()).format, PictureFormat::Unknown) << c.name;
        EXPECT_FALSE(decodes(c.bytes)) << c.name;
    }
}

TEST(PictureFile, PicturesLargerThanTheBudgetAreRefusedWhateverTheirSides) {
    EXPECT_EQ(picturePixelBudget(16384), uint64_t{8192} * 8192);
    EXPECT_EQ(picturePixelBudget(0), 0u);
    auto grey = [](unsigned x, unsigned) { return Rgba{static_cast<int>(x % 256), 0, 0, 255}; };
    const auto square = encodeTga(100, 100, grey, {8, false, false});
    EXPECT_TRUE(decodes(square, 10000));
    EXPECT_FALSE(decodes(square, 9999));
    // Wider than any texture, but a strip of 80 000 pixels: well within the budget.
    const auto strip = encodeTga(20000, 4, grey, {8, true, false});
    TextureImage image;
    ASSERT_TRUE(decodeImage(strip.data(), strip.size(), budget, image));
    EXPECT_EQ(image.width, 20000u);
    EXPECT_EQ(image.height, 4u);
    EXPECT_EQ(texel(image, 19999, 3)[0], 19999 % 256);
}

TEST(PictureFile, TruncatedAndDamagedFilesNeverCrash) {
    const auto whole = encodeTga(37, 23,
                                 [](unsigned x, unsigned y) {
                                     return Rgba{int(x * 6), int(y * 11), 77, 200};
                                 },
                                 {32, true, false});
    // Every cut of the header, then cuts through the pixel packets.
    std::vector<size_t> cuts;
    for (size_t length = 0; length <= 20; ++length) cuts.push_back(length);
    for (size_t length = 21; length < whole.size(); length += whole.size() / 17) cuts.push_back(length);
    cuts.push_back(whole.size() - 1);
    for (size_t length : cuts) {
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        TextureImage image;
        if (decodeImage(cut.data(), cut.size(), budget, image)) {
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * image.channels) << length;
        } else {
            EXPECT_TRUE(image.pixels.empty()) << length;
        }
    }
    // Damaged bytes anywhere, from a fixed seed so that a failure can be repeated.
    std::srand(1234);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<unsigned char> damaged = whole;
        for (int hits = 0; hits < 4; ++hits) {
            damaged[static_cast<size_t>(std::rand()) % damaged.size()] = static_cast<unsigned char>(std::rand());
        }
        TextureImage image;
        if (decodeImage(damaged.data(), damaged.size(), budget, image)) {
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * image.channels) << trial;
        }
    }
}

// Only regular files are read, and none larger than a picture within the budget can be.
TEST(PictureFile, OnlyRegularFilesOfAPicturesSizeAreRead) {
    ScratchDir dir;
    auto blue = [](unsigned, unsigned) { return Rgba{0, 0, 255, 255}; };
    const auto picture = encodeTga(4, 4, blue);
    ASSERT_TRUE(writeBytes(dir.path("picture.tga"), picture));
    auto padded = picture;
    padded.resize(3u << 20, 0);  // a valid picture followed by 3 MiB of nothing
    ASSERT_TRUE(writeBytes(dir.path("padded.tga"), padded));
    ASSERT_EQ(mkfifo(dir.path("pipe.tga").c_str(), 0600), 0);
    TextureImage image;
    EXPECT_TRUE(loadImageFile(dir.path("picture.tga"), 16, image));
    EXPECT_EQ(image.width, 4u);
    EXPECT_TRUE(loadImageFile(dir.path("padded.tga"), budget, image)) << "within the bound of a large budget";
    for (const std::string& path : {dir.path("padded.tga"), dir.path("pipe.tga"), std::string("/dev/zero"),
                                    dir.path(""), dir.path("missing.tga")}) {
        EXPECT_FALSE(loadImageFile(path, 16, image)) << path;
        EXPECT_TRUE(image.pixels.empty()) << path;
    }
}
