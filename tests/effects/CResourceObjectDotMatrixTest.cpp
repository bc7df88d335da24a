#include "CResourceObjectDotMatrix.h"
#include "DemoFolder.h"
#include "PictureFiles.h"
#include "RenderTest.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture of distinct pixels: the colour of (x, y), y counted from the top row.
Rgba distinctPixel(unsigned x, unsigned y) {
    const int r = static_cast<int>(10 * x + y);
    return {r, 100 + r, 200 + r, 50 + r};
}

std::string initOutput(const std::string& path) {
    CResourceObjectDotMatrix dots;
    dots.setParam("src", path);
    testing::internal::CaptureStdout();
    dots.init();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// The bytes of each pixel as the file holds them: 1 for grey, 2 for grey and alpha, 3 for
// colour, 4 with alpha.
TEST(DotMatrix, InitWritesTheFilesOwnBytesColumnByColumnFromTheTopRow) {
    DemoFolder folder;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::vector<int> channels;  // which of the colour's components the file keeps
    };
    const Case cases[] = {
        {"grey.tga", encodeTga(2, 3, distinctPixel, {8, false, false}), {0}},
        {"grey-alpha.png", encodePng(2, 3, distinctPixel, 2), {0, 3}},
        {"colour.tga", encodeTga(2, 3, distinctPixel, {24, true, false}), {0, 1, 2}},
        {"colour-alpha.tga", encodeTga(2, 3, distinctPixel, {32, false, false}), {0, 1, 2, 3}},
        {"colour-alpha.png", encodePng(2, 3, distinctPixel, 4), {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeBytes(folder.path() + "/" + c.name, c.bytes));
        std::string expected;
        for (unsigned x = 0; x < 2; ++x) {
            for (unsigned y = 0; y < 3; ++y) {
                for (int channel : c.channels) expected += std::to_string(distinctPixel(x, y)[channel]) + " ";
            }
        }
        EXPECT_EQ(initOutput(folder.path() + "/" + c.name), expected) << c.name;
    }
}

TEST(DotMatrix, AnImageThatCannotBeReadWritesNothing) {
    DemoFolder folder;
    folder.writeFile("text.tga", "this is no picture");
    for (const std::string& path : {folder.path() + "/absent.tga", folder.path() + "/text.tga", std::string()}) {
        EXPECT_EQ(initOutput(path), "") << path;
    }
}

using DotMatrixDrawing = RenderTest;

TEST_F(DotMatrixDrawing, PlayLeavesAClearedFrameWhateverWasDrawn) {
    glClearColor(0.2f, 0.9f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);  // what the frame is cleared to
    CResourceObjectDotMatrix dots;
    dots.setRenderer(&render);
    dots.setAlpha(0.5f);
    dots.play(1.0f);
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {0, 0, 0, 0}));
    EXPECT_EQ(drainGLErrors(), "");
}
