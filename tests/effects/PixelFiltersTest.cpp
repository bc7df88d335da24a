/*
 * Runs the pixel filters on small RGBA byte pictures and checks each rule with worked values:
 * channel rotation, channel sums modulo 256 for mid-tone and mono-tone, strict per-channel
 * thresholds for high- and low-pass, a threshold that moves with time, and dithering by 2×2
 * blocks. Further tests check that alpha is never changed and that a wide picture comes out pixel
 * by pixel or block by block as small ones do. The last group checks that the 16- and 32-wide
 * PixelPasses loops give the filters' bytes on random pictures.
 */
#include "PixelFilters.h"
#include "PixelPasses.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

// A picture as the filters see it, built from and read back as whole pixels.
struct Picture {
    unsigned width, height;
    // Four bytes per pixel in R, G, B, A order, row y = 0 first; the dithering tests treat that
    // row as the bottom.
    std::vector<unsigned char> bytes;

    // Filled with opaque black unless another pixel is given.
    Picture(unsigned width, unsigned height, Pixel fill = {0, 0, 0, 255})
        : width(width), height(height), bytes(static_cast<size_t>(width) * height * 4) {
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) set(x, y, fill);
    }
    // A view over bytes: the filters change the picture in place, and copying a Picture copies its
    // bytes.
    PixelImage image() { return {bytes.data(), width, height}; }
    // Offset (y × width + x) × 4, widened to size_t before multiplying.
    unsigned char* at(unsigned x, unsigned y) { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
    void set(unsigned x, unsigned y, Pixel pixel) {
        for (int c = 0; c < 4; ++c) at(x, y)[c] = static_cast<unsigned char>(pixel[c]);
    }
    Pixel get(unsigned x, unsigned y) {
        unsigned char* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST(PixelRules, MidToneSumsChannelsModulo256AndBuildsUpOnRepeats) {
    Picture picture(1, 1, {100, 100, 100, 77});
    // 300 is 44 modulo 256; then 3 × 44 = 132, and 3 × 132 = 396, which is 140; alpha 77 stays.
    const int expected[] = {44, 132, 140};
    for (int grey : expected) {
        midTone(picture.image());
        EXPECT_EQ(picture.get(0, 0), (Pixel{grey, grey, grey, 77}));
    }
}

TEST(PixelRules, FlipColorsRotatesChannelsWithPeriodThree) {
    Picture picture(1, 1, {10, 20, 30, 40});
    // Each call moves (r, g, b) to (g, b, r), so the third call is back where it started.
    const Pixel expected[] = {{20, 30, 10, 40}, {30, 10, 20, 40}, {10, 20, 30, 40}};
    for (const Pixel& pixel : expected) {
        flipColors(picture.image());
        EXPECT_EQ(picture.get(0, 0), pixel);
    }
}

TEST(PixelRules, MonoToneLightsOnlySumsAboveThreshold) {
    struct Case {
        Pixel in;
        float threshold;
        int tone;
    } cases[] = {
        {{128, 128, 0, 9}, 0.5f, 0},  // sums to 0 modulo 256
        {{255, 255, 255, 9}, 0.5f, 255}, {{255, 255, 255, 9}, 252.9f, 255},
        {{1, 0, 0, 9}, 0.5f, 255},       {{1, 0, 0, 9}, 1.0f, 0},  // strictly above
        {{0, 0, 0, 9}, -0.5f, 255},      {{255, 0, 0, 9}, 255.0f, 0},
    };
    // A pixel turns 255 only when its channel sum modulo 256 is strictly above the threshold:
    // white sums to 253, above 252.9; 1 is not above 1.0, nor 255 above 255.
    for (const Case& c : cases) {
        Picture picture(1, 1, c.in);
        monoTone(picture.image(), c.threshold);
        EXPECT_EQ(picture.get(0, 0), (Pixel{c.tone, c.tone, c.tone, 9})) << "threshold " << c.threshold;
    }
}

TEST(PixelRules, MonoToneWhiteStaysWhileThresholdBelow253) {
    // White sums to 253 modulo 256 and comes back white every frame.
    for (float threshold : {0.5f, 100.0f, 252.99f}) {
        Picture picture(1, 1, {255, 255, 255, 255});
        for (int frame = 0; frame < 3; ++frame) monoTone(picture.image(), threshold);
        EXPECT_EQ(picture.get(0, 0), (Pixel{255, 255, 255, 255})) << threshold;
    }
    Picture picture(1, 1, {255, 255, 255, 255});
    // 253 is not above 253, so white turns black.
    monoTone(picture.image(), 253.0f);
    EXPECT_EQ(picture.get(0, 0), (Pixel{0, 0, 0, 255}));
}

TEST(PixelRules, HighAndLowPassCompareEachChannelWithItsThreshold) {
    struct Case {
        bool high;
        Pixel in;
        float r, g, b;
        Pixel out;
    } cases[] = {
        // Defaults of 0.5: high-pass keeps every non-zero channel, low-pass blacks out.
        {true, {1, 128, 255, 3}, 0.5f, 0.5f, 0.5f, {1, 128, 255, 3}},
        {false, {1, 128, 255, 3}, 0.5f, 0.5f, 0.5f, {0, 0, 0, 3}},
        {false, {0, 0, 0, 3}, 0.5f, 0.5f, 0.5f, {0, 0, 0, 3}},
        // Strict comparisons, each channel with its own threshold.
        {true, {100, 100, 100, 3}, 100.0f, 99.9f, 99.0f, {0, 100, 100, 3}},
        {false, {100, 100, 100, 3}, 100.0f, 100.1f, 101.0f, {0, 100, 100, 3}},
        // Thresholds outside the byte range.
        {true, {0, 255, 7, 3}, -1.0f, 255.0f, 300.0f, {0, 0, 0, 3}},
        {true, {5, 255, 7, 3}, -1.0f, 254.5f, 6.5f, {5, 255, 7, 3}},
        {false, {0, 255, 7, 3}, 0.0f, 256.0f, -5.0f, {0, 255, 0, 3}},
        {false, {0, 254, 7, 3}, 0.01f, 254.01f, 1000.0f, {0, 254, 7, 3}},
    };
    // High-pass keeps a channel strictly above its threshold and zeroes the rest, low-pass keeps
    // one strictly below; so 100 against a threshold of 100 is zeroed by either.
    for (const Case& c : cases) {
        Picture picture(1, 1, c.in);
        (c.high ? highPass : lowPass)(picture.image(), c.r, c.g, c.b);
        EXPECT_EQ(picture.get(0, 0), c.out) << (c.high ? "high" : "low") << " r " << c.r;
    }
}

TEST(PixelRules, ThresholdMovesByItsChangePerSecond) {
    // Start plus change times seconds: 128 - 10 × 3 = 98.
    EXPECT_FLOAT_EQ(movingThreshold(128.0f, -10.0f, 3.0f), 98.0f);
    EXPECT_FLOAT_EQ(movingThreshold(0.5f, 0.0f, 100.0f), 0.5f);
    // A moving threshold zeroes more channels, and what is zero stays zero.
    Picture picture(1, 1, {100, 120, 140, 255});
    const Pixel expected[] = {{100, 120, 140, 255}, {0, 120, 140, 255}, {0, 0, 140, 255}};
    // Thresholds 90, 105 and 120: red 100 falls at 105, green 120 at 120 because the test is
    // strict, and a zeroed channel is never above them again.
    for (int second = 0; second < 3; ++second) {
        const float threshold = movingThreshold(90.0f, 15.0f, static_cast<float>(second));
        highPass(picture.image(), threshold, threshold, threshold);
        EXPECT_EQ(picture.get(0, 0), expected[second]) << "after " << second << " s";
    }
}

TEST(PixelRules, EveryRuleLeavesAlphaAlone) {
    // These thresholds make each rule change every colour channel, and 2×2 gives dither one whole
    // block.
    void (*const rules[])(PixelImage) = {
        flipColors,
        midTone,
        dither,
        [](PixelImage image) { highPass(image, 300, 300, 300); },
        [](PixelImage image) { lowPass(image, -1, -1, -1); },
        [](PixelImage image) { monoTone(image, 300); },
    };
    for (auto rule : rules) {
        Picture picture(2, 2, {200, 100, 50, 123});
        rule(picture.image());
        for (unsigned y = 0; y < 2; ++y)
            for (unsigned x = 0; x < 2; ++x) EXPECT_EQ(picture.get(x, y)[3], 123);
    }
}

// Wide pictures go through the filters several pixels at a time: every pixel must still come
// out as it does alone.
TEST(PixelRules, EveryPixelOfAWidePictureIsFilteredAsItWouldBeAlone) {
    // Dithering works on 2×2 blocks and is checked in the next test.
    void (*const rules[])(PixelImage) = {
        flipColors,
        midTone,
        [](PixelImage image) { highPass(image, 60.5f, 128, 200); },
        [](PixelImage image) { lowPass(image, 60.5f, 128, 200); },
        [](PixelImage image) { monoTone(image, 99.5f); },
    };
    // 13 is prime, so no chunk width above one divides a row.
    Picture wide(13, 3);
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 13; ++x)
            wide.set(x, y,
                     {int(x * 37 + y * 11) % 256, int(x * 53 + y * 7) % 256, int(x * 91 + y * 29) % 256, int(x + y)});
    for (auto rule : rules) {
        // A copy, so every rule starts from the same picture.
        Picture filtered = wide;
        rule(filtered.image());
        for (unsigned y = 0; y < 3; ++y) {
            for (unsigned x = 0; x < 13; ++x) {
                Picture alone(1, 1, wide.get(x, y));
                rule(alone.image());
                EXPECT_EQ(filtered.get(x, y), alone.get(0, 0)) << x << "," << y;
            }
        }
    }
}

TEST(PixelRules, EveryBlockOfAWidePictureIsDitheredAsItWouldBeAlone) {
    // 22 columns make 11 blocks per row, an odd number of blocks.
    Picture wide(22, 4);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 22; ++x)
            wide.set(x, y,
                     {int(x * 13 + y * 17) % 256, int(x * 29 + y * 3) % 256, int(x * 7 + y * 41) % 256, int(x * y)});
    Picture filtered = wide;
    dither(filtered.image());
    for (unsigned by = 0; by < 4; by += 2) {
        for (unsigned bx = 0; bx < 22; bx += 2) {
            Picture alone(2, 2);
            for (unsigned dy = 0; dy < 2; ++dy)
                for (unsigned dx = 0; dx < 2; ++dx) alone.set(dx, dy, wide.get(bx + dx, by + dy));
            dither(alone.image());
            for (unsigned dy = 0; dy < 2; ++dy)
                for (unsigned dx = 0; dx < 2; ++dx)
                    EXPECT_EQ(filtered.get(bx + dx, by + dy), alone.get(dx, dy)) << bx + dx << "," << by + dy;
        }
    }
}

// The filters run the loops at whichever width the processor takes; both widths must give
// what the filters give, byte for byte, on any picture.
TEST(PixelRules, BothLoopWidthsMatchTheFilters) {
    // The runs are given to the passes in place of the thresholds the filter calls receive, as the
    // trailing comments pair them.
    const ByteRuns highPassRuns = {{101, 0, 255, 0}, {255, 255, 0, 255}};  // above 100.5, -3, 300
    const ByteRuns lowPassRuns = {{0, 255, 0, 0}, {100, 0, 255, 255}};     // below 100.5, -3, 300
    struct Case {
        const char* name;
        void (*filter)(PixelImage);
        void (*narrow)(PixelImage);
        void (*wide)(PixelImage);
    };
    // Static pointers, because only lambdas without captures convert to the function pointers Case
    // holds, and such lambdas may still use variables of static storage.
    static const ByteRuns* high = &highPassRuns;
    static const ByteRuns* low = &lowPassRuns;
    // The mono-tone passes take the whole number 100 where the filter takes 99.5.
    const Case cases[] = {
        {"high-pass", [](PixelImage i) { highPass(i, 100.5f, -3, 300); },
         [](PixelImage i) { PixelPasses<16>::keepRuns(i, *high); },
         [](PixelImage i) { PixelPasses<32>::keepRuns(i, *high); }},
        {"low-pass", [](PixelImage i) { lowPass(i, 100.5f, -3, 300); },
         [](PixelImage i) { PixelPasses<16>::keepRuns(i, *low); },
         [](PixelImage i) { PixelPasses<32>::keepRuns(i, *low); }},
        {"flip colours", flipColors, PixelPasses<16>::flipColors, PixelPasses<32>::flipColors},
        {"mid-tone", midTone, PixelPasses<16>::midTone, PixelPasses<32>::midTone},
        {"mono-tone", [](PixelImage i) { monoTone(i, 99.5f); }, [](PixelImage i) { PixelPasses<16>::monoTone(i, 100); },
         [](PixelImage i) { PixelPasses<32>::monoTone(i, 100); }},
        {"dithering", dither, PixelPasses<16>::dither, PixelPasses<32>::dither},
    };
    // An odd size, one whose width of 64 is a multiple of both 16 and 32, and one narrower than
    // either.
    for (const auto& [width, height] : {std::pair{37u, 13u}, {64u, 4u}, {3u, 2u}}) {
        Picture noise(width, height);
        // Seeded from the size, so each size gets the same noise on every run; alpha bytes are
        // random too.
        std::srand(width * height);
        for (unsigned char& byte : noise.bytes) byte = static_cast<unsigned char>(std::rand());
        for (const Case& c : cases) {
            Picture byFilter = noise, byNarrow = noise, byWide = noise;
            c.filter(byFilter.image());
            c.narrow(byNarrow.image());
            c.wide(byWide.image());
            EXPECT_EQ(byNarrow.bytes, byFilter.bytes) << c.name << " " << width << "x" << height;
            EXPECT_EQ(byWide.bytes, byFilter.bytes) << c.name << " " << width << "x" << height;
        }
    }
}

// One channel of one 2×2 block: P lower left, Q lower right, U upper left, V upper right.
struct Block {
    int p, q, u, v;
    bool operator==(const Block& other) const { return p == other.p && q == other.q && u == other.u && v == other.v; }
};

// Only the red channel is varied and read back; green and blue are filled with 7 and ignored.
Block ditheredRed(Block in) {
    Picture picture(2, 2);
    picture.set(0, 0, {in.p, 7, 7, 255});
    picture.set(1, 0, {in.q, 7, 7, 255});
    picture.set(0, 1, {in.u, 7, 7, 255});
    picture.set(1, 1, {in.v, 7, 7, 255});
    dither(picture.image());
    return {picture.get(0, 0)[0], picture.get(1, 0)[0], picture.get(0, 1)[0], picture.get(1, 1)[0]};
}

TEST(PixelRules, DitheringPicksThePatternOfTheBlockSum) {
    struct Case {
        Block in, out;
    } cases[] = {
        {{25, 25, 25, 25}, {255, 0, 0, 0}},  // sum 100: one lit pixel, lower left
        {{0, 10, 20, 21}, {0, 10, 20, 21}},  // sum 51: P cleared, the rest kept
        {{21, 10, 20, 0}, {0, 10, 20, 0}},
        {{13, 13, 13, 13}, {255, 0, 0, 0}},  // 52
        {{26, 25, 25, 25}, {255, 0, 0, 0}},  // 101
        {{102, 0, 0, 0}, {255, 0, 0, 255}},  // 102
        {{153, 0, 0, 0}, {255, 0, 0, 255}},
        {{154, 0, 0, 0}, {255, 255, 0, 255}},
        {{204, 0, 0, 0}, {255, 255, 0, 255}},
        {{205, 0, 0, 0}, {255, 255, 255, 255}},
        {{255, 0, 0, 0}, {255, 255, 255, 255}},
        {{128, 128, 0, 0}, {0, 128, 0, 0}},            // sum 256 wraps to 0
        {{255, 255, 255, 255}, {255, 255, 255, 255}},  // 1020 is 252 modulo 256
    };
    // By these cases, sums modulo 256 up to 51 clear P and keep the rest, 52 to 101 light P only,
    // 102 to 153 P and V, 154 to 204 all but U, and 205 and more all four.
    for (const Case& c : cases) {
        const Block out = ditheredRed(c.in);
        EXPECT_TRUE(out == c.out) << "in " << c.in.p << "," << c.in.q << "," << c.in.u << "," << c.in.v << " out "
                                  << out.p << "," << out.q << "," << out.u << "," << out.v;
    }
}

TEST(PixelRules, DitheringTreatsChannelsApart) {
    Picture picture(2, 2, {25, 60, 250, 255});  // sums 100, 240, 232 (1000 modulo 256)
    dither(picture.image());
    // Red's 100 lights P only, while green's 240 and blue's 232 light all four, so only the lower
    // left is white.
    EXPECT_EQ(picture.get(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(picture.get(1, 0), (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(picture.get(0, 1), (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(picture.get(1, 1), (Pixel{0, 255, 255, 255}));
}

TEST(PixelRules, DitheringOddSizesLeaveTheLastColumnAndRowAsRead) {
    struct Case {
        unsigned width, height;
    } cases[] = {{3, 3}, {5, 2}, {2, 5}, {1, 1}, {1, 4}, {4, 1}};
    const Pixel grey = {25, 25, 25, 255};
    const Pixel lit = {255, 255, 255, 255}, dark = {0, 0, 0, 255};
    for (const Case& c : cases) {
        Picture picture(c.width, c.height, grey);
        dither(picture.image());
        for (unsigned y = 0; y < c.height; ++y) {
            for (unsigned x = 0; x < c.width; ++x) {
                // Whole blocks cover width / 2 × 2 columns and height / 2 × 2 rows, so a width of
                // 5 leaves column 4 as read and a width of 1 leaves every pixel as read.
                const bool inBlock = x < c.width / 2 * 2 && y < c.height / 2 * 2;
                // Grey 25 sums to 100, which lights only a block's lower-left pixel.
                const Pixel expected = !inBlock ? grey : (x % 2 == 0 && y % 2 == 0) ? lit : dark;
                EXPECT_EQ(picture.get(x, y), expected) << c.width << "x" << c.height << " at " << x << "," << y;
            }
        }
    }
}

TEST(PixelRules, DitheringJudgesEachBlockByItsOwnFourPixels) {
    Picture picture(4, 4, {0, 0, 0, 255});
    picture.set(0, 0, {100, 0, 0, 255});  // block (0, 0): sum 100
    picture.set(3, 1, {110, 0, 0, 255});  // block (2, 0): sum 110
    picture.set(0, 3, {210, 0, 0, 255});  // block (0, 2): sum 210
    // Sums 100, 110 and 210 light P; P and V; and all four; the untouched block sums 0, which only
    // clears P, already 0.
    dither(picture.image());
    const int red[4][4] = {
        // rows from the bottom
        {255, 0, 255, 0},
        {0, 0, 0, 255},
        {255, 255, 0, 0},
        {255, 255, 0, 0},
    };
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x) EXPECT_EQ(picture.get(x, y)[0], red[y][x]) << x << "," << y;
}

}  // namespace
