/*
 * Tests the texture-image helpers on small hand-built TextureImage values: rounding to powers of
 * two, reversing row order, and scaling with interpolation between texels, including a strip wider
 * than its 16384 target.
 */
#include "TextureImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills every field of a TextureImage; callers pass width * height * channels bytes, row after
// row.
TextureImage image(unsigned width, unsigned height, unsigned channels, std::vector<unsigned char> pixels) {
    TextureImage picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.pixels = std::move(pixels);
    return picture;
}

}  // namespace

// powerOfTwoAtLeast keeps a power of two as it is, while powerOfTwoAbove always goes strictly
// higher: 256 gives 256 and 512. 0 gives 1 for both.
TEST(TextureImage, PowersOfTwo) {
    struct Case {
        unsigned n, atLeast, above;
    };
    const Case cases[] = {{0, 1, 1},        {1, 1, 2},         {2, 2, 4},          {3, 4, 4},
                          {200, 256, 256},  {256, 256, 512},   {300, 512, 512},    {480, 512, 512},
                          {512, 512, 1024}, {640, 1024, 1024}, {1024, 1024, 2048}, {1025, 2048, 2048}};
    for (const Case& c : cases) {
        EXPECT_EQ(powerOfTwoAtLeast(c.n), c.atLeast) << c.n;
        EXPECT_EQ(powerOfTwoAbove(c.n), c.above) << c.n;
    }
}

TEST(TextureImage, FlipRowsReversesRowOrderWhateverTheChannels) {
    for (unsigned channels : {1u, 3u, 4u}) {
        TextureImage picture = image(2, 3, channels, std::vector<unsigned char>(2 * 3 * channels, 0));
        // Marks the first byte of each row with 1, 2, 3. Rows are 2 * channels bytes apart, so
        // after the flip those bytes read 3, 2, 1.
        for (unsigned row = 0; row < 3; ++row) picture.pixels[row * 2 * channels] = static_cast<unsigned char>(row + 1);
        flipRows(picture);
        EXPECT_EQ(picture.pixels[0], 3) << channels;
        EXPECT_EQ(picture.pixels[2 * channels], 2) << channels;
        EXPECT_EQ(picture.pixels[4 * channels], 1) << channels;
    }
}

TEST(TextureImage, ScalingInterpolatesBetweenTexelsAndKeepsEdgesAndChannels) {
    struct Case {
        unsigned channels;
        std::vector<unsigned char> twoTexels;  // left, then right
    };
    const Case cases[] = {
        {1, {0, 200}},
        {3, {0, 10, 20, 200, 10, 60}},
        {4, {0, 0, 0, 255, 200, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const TextureImage wide = scaleImage(image(2, 1, c.channels, c.twoTexels), 4, 1);
        ASSERT_EQ(wide.width, 4u);
        ASSERT_EQ(wide.height, 1u);
        ASSERT_EQ(wide.channels, c.channels);
        ASSERT_EQ(wide.pixels.size(), 4u * c.channels);
        // Texel centres at 0.125, 0.375, 0.625, 0.875 of the way: clamped, 1/4, 3/4, clamped.
        for (unsigned channel = 0; channel < c.channels; ++channel) {
            const int left = c.twoTexels[channel], right = c.twoTexels[c.channels + channel];
            EXPECT_EQ(wide.pixels[channel], left) << c.channels;
            // The quarter-way texels round to nearest by adding 2 before dividing by 4: between 0
            // and 200 they are 50 and 150.
            EXPECT_EQ(wide.pixels[c.channels + channel], (3 * left + right + 2) / 4) << c.channels;
            EXPECT_EQ(wide.pixels[2 * c.channels + channel], (left + 3 * right + 2) / 4) << c.channels;
            EXPECT_EQ(wide.pixels[3 * c.channels + channel], right) << c.channels;
        }
        // Scaling to the same size must give the input bytes back unchanged.
        EXPECT_EQ(scaleImage(image(2, 1, c.channels, c.twoTexels), 2, 1).pixels, c.twoTexels);
    }
}

TEST(TextureImage, ScalingALongStripDownKeepsItsEnds) {
    std::vector<unsigned char> strip(20000 * 2);
    for (unsigned x = 0; x < 20000; ++x) strip[x] = strip[20000 + x] = x < 10000 ? 255 : 0;
    // The edge at x = 10000 maps to 10000 * 16384 / 20000 = 8192, so index 8000 is still white and
    // 8400 already black. Index 16383 is the last byte of the first row.
    const TextureImage scaled = scaleImage(image(20000, 2, 1, strip), 16384, 2);
    ASSERT_EQ(scaled.pixels.size(), 16384u * 2);
    EXPECT_EQ(scaled.pixels[0], 255);
    EXPECT_EQ(scaled.pixels[8000], 255);
    EXPECT_EQ(scaled.pixels[8400], 0);
    EXPECT_EQ(scaled.pixels[16383], 0);
}
