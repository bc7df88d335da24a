#include "CResourceObjectDotMatrix.h"
#include "DemoFolder.h"
#include "DemoWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The four bytes of pixel (x, y), y counted from the top row.
std::string pixelBytes(int x, int y) {
    const int r = 10 * x + y, g = 100 + r, b = 200 + r, a = 50 + r;
    return std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), static_cast<char>(a)};
}

// An uncompressed 32-bit TGA of `width` x `height` distinct pixels, stored bottom row first.
std::string distinctPixelsTga(int width, int height) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = 32;
    bytes[17] = 8;  // 8 alpha bits, origin at the lower left
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::string rgba = pixelBytes(x, y);
            bytes += {rgba[2], rgba[1], rgba[0], rgba[3]};
        }
    }
    return bytes;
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
    folder.writeFile("dots.tga", distinctPixelsTga(2, 3));
    std::string expected;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (char byte : pixelBytes(x, y)) expected += std::to_string(static_cast<unsigned char>(byte)) + " ";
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

using DotMatrixDrawing = DemoWindow;

TEST_F(DotMatrixDrawing, PlayLeavesAClearedFrameWhateverWasDrawn) {
    glClearColor(0.2f, 0.9f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    CResourceObjectDotMatrix dots;
    attach(dots);
    dots.setAlpha(0.5f);
    dots.play(1.0f);
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {0, 0, 0, 0}));
    EXPECT_EQ(drainGLErrors(), "");
}
