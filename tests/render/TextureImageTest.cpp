#include "TextureImage.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

Rgba texel(const TextureImage& image, unsigned x, unsigned row) {
    const unsigned char* p = &image.pixels[(static_cast<size_t>(row) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Top half one colour, bottom half another: the row order shows at a glance.
const Rgba topColour = {0, 200, 40, 255};
const Rgba bottomColour = {220, 30, 10, 128};

Rgba halves(unsigned, unsigned y, unsigned height) {
    return y < height / 2 ? topColour : bottomColour;
}

TextureImage solid(unsigned width, unsigned height, const Rgba& colour) {
    TextureImage image;
    image.width = width;
    image.height = height;
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        for (int c = 0; c < 4; ++c) image.pixels.push_back(static_cast<unsigned char>(colour[c]));
    }
    return image;
}

}  // namespace

struct TgaCase {
    const char* name;
    TgaFormat format;
};

class TgaDecoding : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaDecoding, BottomRowOfThePictureComesFirst) {
    const TgaFormat format = GetParam().format;
    const unsigned width = 30, height = 20;
    const auto bytes = encodeTga(width, height, [&](unsigned x, unsigned y) { return halves(x, y, height); }, format);
    TextureImage image;
    ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(width) * height * 4);

    Rgba expectedBottom = bottomColour, expectedTop = topColour;
    if (format.bitsPerPixel == 8) {
        // Greyscale keeps the red channel as grey, opaque.
        expectedBottom = {bottomColour[0], bottomColour[0], bottomColour[0], 255};
        expectedTop = {topColour[0], topColour[0], topColour[0], 255};
    } else if (format.bitsPerPixel == 24) {
        expectedBottom[3] = expectedTop[3] = 255;
    }
    EXPECT_EQ(texel(image, 0, 0), expectedBottom);
    EXPECT_EQ(texel(image, width - 1, height / 2 - 1), expectedBottom);
    EXPECT_EQ(texel(image, 0, height / 2), expectedTop);
    EXPECT_EQ(texel(image, width - 1, height - 1), expectedTop);
}

INSTANTIATE_TEST_SUITE_P(Formats, TgaDecoding,
                         ::testing::Values(TgaCase{"TrueColour", {24, false, false}},
                                           TgaCase{"TrueColourAlpha", {32, false, false}},
                                           TgaCase{"Greyscale", {8, false, false}},
                                           TgaCase{"RunLengthTrueColour", {24, true, false}},
                                           TgaCase{"RunLengthAlpha", {32, true, false}},
                                           TgaCase{"RunLengthGreyscale", {8, true, false}},
                                           TgaCase{"TopFirstTrueColour", {24, false, true}},
                                           TgaCase{"TopFirstRunLengthAlpha", {32, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureImage, RunLengthFileIsSmallerAndDecodesToTheSamePicture) {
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
    ASSERT_TRUE(decodeImage(plain.data(), plain.size(), fromPlain));
    ASSERT_TRUE(decodeImage(packed.data(), packed.size(), fromPacked));
    EXPECT_EQ(fromPlain.pixels, fromPacked.pixels);
}

TEST(TextureImage, PowersOfTwo) {
    struct Case {
        unsigned n, atLeast, above;
    };
    const Case cases[] = {{0, 1, 1},        {1, 1, 2},        {2, 2, 4},         {3, 4, 4},
                          {200, 256, 256},  {256, 256, 512},  {300, 512, 512},   {480, 512, 512},
                          {512, 512, 1024}, {640, 1024, 1024}, {1024, 1024, 2048}, {1025, 2048, 2048}};
    for (const Case& c : cases) {
        EXPECT_EQ(powerOfTwoAtLeast(c.n), c.atLeast) << c.n;
        EXPECT_EQ(powerOfTwoAbove(c.n), c.above) << c.n;
    }
}

TEST(TextureImage, FlipRowsReversesRowOrder) {
    TextureImage image = solid(2, 3, {0, 0, 0, 0});
    for (unsigned row = 0; row < 3; ++row) image.pixels[row * 8] = static_cast<unsigned char>(row + 1);
    flipRows(image);
    EXPECT_EQ(image.pixels[0], 3);
    EXPECT_EQ(image.pixels[8], 2);
    EXPECT_EQ(image.pixels[16], 1);
}

TEST(TextureImage, ScalingInterpolatesBetweenTexelsAndKeepsEdges) {
    TextureImage image = solid(2, 1, {0, 0, 0, 255});
    image.pixels[4] = 200;  // right texel red 200
    const TextureImage wide = scaleImage(image, 4, 1);
    ASSERT_EQ(wide.width, 4u);
    ASSERT_EQ(wide.height, 1u);
    // Texel centres at 0.125, 0.375, 0.625, 0.875 of the way: clamped, 1/4, 3/4, clamped.
    EXPECT_EQ(texel(wide, 0, 0)[0], 0);
    EXPECT_EQ(texel(wide, 1, 0)[0], 50);
    EXPECT_EQ(texel(wide, 2, 0)[0], 150);
    EXPECT_EQ(texel(wide, 3, 0)[0], 200);
    EXPECT_EQ(texel(wide, 2, 0)[3], 255);

    const TextureImage same = scaleImage(image, 2, 1);
    EXPECT_EQ(same.pixels, image.pixels);
}

TEST(TextureImage, MipmapChainScalesUpToPowersOfTwoAndHalvesDownToOneTexel) {
    struct Case {
        unsigned width, height, maxSide;
        unsigned levelWidth, levelHeight, levels;
    };
    const Case cases[] = {
        {300, 200, 16384, 512, 256, 10},
        {256, 256, 16384, 256, 256, 9},
        {1, 1, 16384, 1, 1, 1},
        {3000, 5, 1024, 1024, 8, 11},
    };
    for (const Case& c : cases) {
        const auto chain = buildMipmapChain(solid(c.width, c.height, {90, 60, 30, 255}), c.maxSide);
        ASSERT_EQ(chain.size(), c.levels) << c.width << "x" << c.height;
        EXPECT_EQ(chain[0].width, c.levelWidth);
        EXPECT_EQ(chain[0].height, c.levelHeight);
        for (size_t level = 1; level < chain.size(); ++level) {
            EXPECT_EQ(chain[level].width, std::max(1u, chain[level - 1].width / 2));
            EXPECT_EQ(chain[level].height, std::max(1u, chain[level - 1].height / 2));
            ASSERT_EQ(chain[level].pixels.size(), static_cast<size_t>(chain[level].width) * chain[level].height * 4);
        }
        // A flat colour stays that colour through every level.
        EXPECT_EQ(texel(chain.back(), 0, 0), (Rgba{90, 60, 30, 255}));
    }
}

TEST(TextureImage, HalvingAveragesTwoByTwoBlocks) {
    TextureImage image = solid(2, 2, {0, 0, 0, 0});
    const unsigned char reds[4] = {0, 100, 200, 100};
    for (int i = 0; i < 4; ++i) image.pixels[i * 4] = reds[i];
    const TextureImage half = halveImage(image);
    ASSERT_EQ(half.width, 1u);
    ASSERT_EQ(half.height, 1u);
    EXPECT_EQ(half.pixels[0], 100);
}

TEST(TextureImage, EmptyAndForeignDataAreRefused) {
    TextureImage image;
    EXPECT_FALSE(decodeImage(nullptr, 0, image));
    const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(decodeImage(text.data(), text.size(), image));
    EXPECT_EQ(image.width, 0u);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_FALSE(loadImageFile(testing::TempDir() + "/no-such-picture.tga", image));
    EXPECT_FALSE(loadImageFile(testing::TempDir(), image)) << "a folder is not a picture";
}

TEST(TextureImage, HeaderClaimingMorePixelsThanTheFileCanHoldIsRefused) {
    // 16000 x 16000 true-colour pixels announced, 20 bytes of data given.
    auto bytes = encodeTga(2, 2, [](unsigned, unsigned) { return Rgba{1, 2, 3, 255}; });
    bytes[12] = bytes[14] = 0x80;
    bytes[13] = bytes[15] = 0x3E;
    TextureImage image;
    EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), image));
}

TEST(TextureImage, TruncatedAndDamagedFilesNeverCrash) {
    const auto whole = encodeTga(37, 23, [](unsigned x, unsigned y) { return Rgba{int(x * 6), int(y * 11), 77, 200}; },
                                 {32, true, false});
    // Every cut of the header, then cuts through the pixel packets.
    std::vector<size_t> cuts;
    for (size_t length = 0; length <= 20; ++length) cuts.push_back(length);
    for (size_t length = 21; length < whole.size(); length += whole.size() / 17) cuts.push_back(length);
    cuts.push_back(whole.size() - 1);
    for (size_t length : cuts) {
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        TextureImage image;
        if (decodeImage(cut.data(), cut.size(), image)) {
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4) << length;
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
        if (decodeImage(damaged.data(), damaged.size(), image)) {
            EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4) << trial;
        }
    }
}
