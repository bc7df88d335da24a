#include "CResourceObjectDotMatrix.h"
#include "DemoFolder.h"
#include "RenderTest.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(DotMatrix, InitWritesEveryByteColumnByColumnFromTheTopRow) {
    DemoFolder folder;
    TgaFormat bottomRowFirst;
    bottomRowFirst.bitsPerPixel = 32;
    ASSERT_TRUE(writeTga(folder.path() + "/dots.tga", 2, 3, distinctPixel, bottomRowFirst));
    std::string expected;
    for (unsigned x = 0; x < 2; ++x) {
        for (unsigned y = 0; y < 3; ++y) {
            for (int byte : distinctPixel(x, y)) expected += std::to_string(byte) + " ";
        }
    }
    EXPECT_EQ(initOutput(folder.path() + "/dots.tga"), expected);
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
