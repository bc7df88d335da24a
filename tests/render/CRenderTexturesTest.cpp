/*
 * Tests CRender's texture table against a real OpenGL context from the RenderTest fixture. It
 * covers empty capture textures, pictures loaded from TGA, PNG and BMP files written into the
 * scratch directory, frame captures copied from the framebuffer, and the per-handle accessors.
 * Each test checks both the record the renderer keeps (sizes, path, object name) and the OpenGL
 * state it leaves behind. That state is read with glGetTexImage and level queries, or from window
 * pixels after drawing a full-window quad. Most tests end by draining the OpenGL error queue,
 * which must come back empty.
 */
#include "FrameCapture.h"
#include "PictureFiles.h"
#include "RenderGuards.h"
#include "RenderTest.h"
#include "ScratchDir.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Reads a parameter of one mip level of whatever texture is bound to GL_TEXTURE_2D, so callers
// bind the texture first; if the query writes nothing the result stays 0.
GLint levelParameter(GLint level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// Texture objects alive in the context: every name below the next free one that
// names an object.
int liveTextureObjects() {
    GLuint probe = 0;
    // The probe name is freed at once so it is not counted itself, but it tells where the scan of
    // in-use names can stop.
    glGenTextures(1, &probe);
    glDeleteTextures(1, &probe);
    int live = 0;
    // The scan runs 64 names past the probe, so objects with names above a freed hole still count;
    // glIsTexture is false for names generated but never bound.
    for (GLuint name = 1; name < probe + 64; ++name) live += glIsTexture(name) == GL_TRUE;
    return live;
}

std::string tempPath(const std::string& name) {
    // The "render-" prefix keeps these files apart from other tests' files in the shared
    // per-process scratch directory.
    return processScratch().path("render-" + name);
}

// 300 x 200: top half green, bottom half red.
std::string writeTwoColourPicture(const std::string& name) {
    const std::string path = tempPath(name);
    // Rows 0 to 99 are green and the rest red, which gives the top-green picture described above.
    writeTga(path, 300, 200, [](unsigned, unsigned y) { return y < 100 ? green : red; });
    return path;
}

}  // namespace

using Textures = RenderTest;

// Each expected side is the smallest power of two strictly above the requested one: 640 gives
// 1024, 480 gives 512, 512 gives 1024 rather than 512, and 0 gives 1.
TEST_F(Textures, CaptureTexturesAreThePowerOfTwoAboveEachSide) {
    struct Case {
        unsigned w, h, textureWidth, textureHeight;
    };
    const Case cases[] = {{640, 480, 1024, 512}, {512, 512, 1024, 1024}, {160, 120, 256, 128}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        const int handle = render.createEmptyTexture(c.w, c.h);
        ASSERT_GE(handle, 0);
        const unsigned h = static_cast<unsigned>(handle);
        EXPECT_EQ(render.getTextureWidth(h), c.textureWidth) << c.w;
        EXPECT_EQ(render.getTextureHeight(h), c.textureHeight) << c.h;
        // Capture textures record no picture size and an empty path, which is what distinguishes
        // them from loaded pictures in the table.
        EXPECT_EQ(render.getTextureImgWidth(h), 0u);
        EXPECT_EQ(render.getTextureImgHeight(h), 0u);
        EXPECT_EQ(render.getTexturePath(h), "");
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is switched off again";
        // The level queries below read the bound texture, so the new texture must be bound first.
        render.bindTexture(h);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), static_cast<GLint>(c.textureWidth));
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), static_cast<GLint>(c.textureHeight));
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    }
    // Every call appended its own record; none reused or replaced an earlier one.
    EXPECT_EQ(render.textures.size(), std::size(cases));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, NewCaptureTextureHoldsZeroEverywhere) {
    const unsigned handle = static_cast<unsigned>(render.createEmptyTexture(100, 60));
    render.bindTexture(handle);
    // The buffer is pre-filled with 0xAB so any texel the read did not overwrite fails the zero
    // count; 128 x 64 is the texture made for 100 x 60.
    std::vector<unsigned char> texels(128 * 64 * 4, 0xAB);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), static_cast<long>(texels.size()));
}

TEST_F(Textures, EmptyPathFindsTheFirstCaptureTexture) {
    EXPECT_EQ(render.getTextureIdByPath(""), -1);
    const std::string path = writeTwoColourPicture("first.tga");
    // The loaded picture takes index 0, so the capture textures land at 1 and 2.
    ASSERT_EQ(render.loadTexture(path), 0);
    const int capture = render.createEmptyTexture(64, 64);
    render.createEmptyTexture(32, 32);
    // An empty path matches the first record with an empty path, here the capture at 1, skipping
    // the loaded picture and the second capture at 2.
    EXPECT_EQ(render.getTextureIdByPath(""), capture);
    EXPECT_EQ(render.getTextureIdByPath(path), 0);
    // Lookup compares whole paths, so a longer path that shares the prefix finds nothing.
    EXPECT_EQ(render.getTextureIdByPath(path + "x"), -1);
}

// An empty path is looked up like any other: it finds the first capture texture, silently;
// with none in the table it is a failed load.
TEST_F(Textures, EmptyPathLoadsTheFirstCaptureTextureSilently) {
    testing::internal::CaptureStdout();
    // With an empty table the lookup misses and the file load is tried, which fails and prints the
    // message with an empty path after the trailing space.
    EXPECT_EQ(render.loadTexture(""), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Render:: loadTexture :: can't load texture \n");
    EXPECT_TRUE(render.textures.empty());

    render.loadTexture(writeTwoColourPicture("before-capture.tga"));
    const int capture = render.createEmptyTexture(64, 64);
    render.createEmptyTexture(32, 32);
    testing::internal::CaptureStdout();
    // Now the lookup hits the capture record before any file is opened, so nothing is printed and
    // the table keeps its three records.
    EXPECT_EQ(render.loadTexture(""), capture);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(render.textures.size(), 3u);
}

TEST_F(Textures, FrameCaptureCoordinatesReachTheCopiedBlock) {
    struct Case {
        unsigned w, h;
        float u, v;
    };
    // Each expected coordinate is capture size over texture size: 640/1024 = 0.625, 480/512 =
    // 0.9375, 512/1024 = 0.5, 160/256 = 0.625 and 120/128 = 0.9375.
    const Case cases[] = {{640, 480, 0.625f, 0.9375f}, {512, 512, 0.5f, 0.5f}, {160, 120, 0.625f, 0.9375f}};
    for (const Case& c : cases) {
        FrameCapture capture;
        capture.create(&render, c.w, c.h);
        EXPECT_FLOAT_EQ(capture.getMaxU(), c.u) << c.w;
        EXPECT_FLOAT_EQ(capture.getMaxV(), c.v) << c.h;
        EXPECT_EQ(capture.getTextureWidth(), static_cast<float>(render.getTextureWidth(capture.getHandle())));
    }
    FrameCapture window;
    // Without a size the capture takes the window's 640 x 480, which again gives a 1024 x 512
    // texture.
    window.create(&render);
    EXPECT_EQ(window.getCaptureWidth(), 640u);
    EXPECT_EQ(window.getCaptureHeight(), 480u);
    EXPECT_EQ(window.getTextureWidth(), 1024.0f);
    EXPECT_EQ(window.getTextureHeight(), 512.0f);
}

// The frame copied into the texture and drawn back with the capture's coordinates shows
// the same picture: left half red, right half blue, upper quarter green.
TEST_F(Textures, CapturedFrameDrawnBackOverTheWindowLooksTheSame) {
    FrameCapture capture;
    capture.create(&render);
    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.setColor(1, 0, 0, 1);
    // Quad corners are window pixels centred on the middle of the window, so -320..0 is the left
    // half and 120..240 the top quarter.
    drawFlatQuad(-320, -240, 0, 240);
    render.setColor(0, 0, 1, 1);
    drawFlatQuad(0, -240, 320, 240);
    render.setColor(0, 1, 0, 1);
    drawFlatQuad(-320, 120, 320, 240);

    capture.capture();
    // The capture leaves texturing switched on, and it is switched off only after the quad is
    // drawn back.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    render.clear(GL_COLOR_BUFFER_BIT);
    render.setColor(1, 1, 1, 1);
    {
        OrthoGuard ortho(render, -1, -1);
        render.beginShapeQuads();
        // The capture's quad uses its maximum U and V, so only the copied 640 x 480 block of the
        // 1024 x 512 texture is stretched over the window.
        capture.addQuad(-320, -240, 320, 240);
        render.endShape();
    }
    render.disableTexture();
    // Checked regions stay two pixels clear of every colour boundary; rows are counted from the
    // bottom, so rows 362 to 477 lie in the green quarter.
    EXPECT_TRUE(regionNear(2, 2, 316, 116, red));
    EXPECT_TRUE(regionNear(322, 2, 316, 116, blue));
    EXPECT_TRUE(regionNear(2, 362, 636, 116, green));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, CopyToTextureWritesAtTheGivenOffset) {
    const unsigned handle = static_cast<unsigned>(render.createEmptyTexture(64, 64));  // 128 x 128
    glClearColor(1, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.bindTexture(handle);
    // The destination offset in the texture is (16, 32) and the source is the 8 x 4 block at the
    // window origin, so texels 16..23 by 32..35 turn red.
    render.copyToTexture(16, 32, 0, 0, 8, 4);
    std::vector<unsigned char> texels(128 * 128 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Red channel of texel (x, y) in the row-major RGBA buffer of the 128 x 128 texture.
    auto redAt = [&](int x, int y) { return texels[(static_cast<size_t>(y) * 128 + x) * 4]; };
    EXPECT_EQ(redAt(16, 32), 255);
    EXPECT_EQ(redAt(23, 35), 255);
    // The checks on either side of the block's last column and row show that nothing spills past 8
    // x 4 or before the offset.
    EXPECT_EQ(redAt(24, 35), 0);
    EXPECT_EQ(redAt(16, 36), 0);
    EXPECT_EQ(redAt(15, 32), 0);
}

TEST_F(Textures, LoadedPictureIsUprightWithPowerOfTwoTexture) {
    const std::string path = writeTwoColourPicture("halves.tga");
    const int handle = render.loadTexture(path);
    ASSERT_EQ(handle, 0);
    const unsigned h = static_cast<unsigned>(handle);
    // 300 rounds up to 512 and 200 to 256, while the image size keeps the file's own 300 x 200.
    EXPECT_EQ(render.getTextureWidth(h), 512u);
    EXPECT_EQ(render.getTextureHeight(h), 256u);
    EXPECT_EQ(render.getTextureImgWidth(h), 300u);
    EXPECT_EQ(render.getTextureImgHeight(h), 200u);
    EXPECT_EQ(render.getTexturePath(h), path);
    // Loading leaves its texture bound, which the level queries below rely on.
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(render.getTextureId(h))) << "left bound";

    // Every mipmap level is there, down to 1 x 1, so minified drawing samples the picture.
    EXPECT_EQ(levelParameter(9, GL_TEXTURE_WIDTH), 1);
    // Level 9 is 1 x 1: the width 512 halves nine times to 1, and the height reaches 1 after eight
    // halvings and stays there.
    EXPECT_EQ(levelParameter(9, GL_TEXTURE_HEIGHT), 1);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);

    glClearColor(0, 0, 0, 1);
    render.clear(GL_COLOR_BUFFER_BIT);
    render.setColor(1, 1, 1, 1);
    // Texturing is enabled before binding so the quad samples the picture rather than drawing flat
    // white.
    render.enableTexture();
    render.bindTexture(h);
    drawFlatQuad(-320, -240, 320, 240);
    // A minified copy in the lower-left corner: 30 x 20 pixels.
    drawFlatQuad(-320, -240, -290, -220);
    render.disableTexture();
    // The bottom rows 0 to 39 are skipped because they hold the minified copy, and rows near 240
    // are skipped because that is where the halves meet.
    EXPECT_TRUE(regionNear(0, 40, 640, 190, red)) << "bottom of the picture at the bottom of the window";
    EXPECT_TRUE(regionNear(0, 250, 640, 228, green)) << "up to the row below the top";
    // The minified copy shows red below and green above, so the smaller mip levels are upright as
    // well.
    EXPECT_TRUE(pixelNear(readPixel(15, 3), red, 8)) << describe(readPixel(15, 3));
    EXPECT_TRUE(pixelNear(readPixel(15, 17), green, 8)) << describe(readPixel(15, 17));
    EXPECT_EQ(drainGLErrors(), "");
}

// Pictures keep OpenGL's own wrap (repeat): drawn larger than its size, a picture blends
// its outermost rows with the opposite edge. Bottom row red, top row green, 240 pixels each.
TEST_F(Textures, ScaledPictureBlendsItsEdgeRowsWithTheOppositeEdge) {
    const std::string path = tempPath("two-rows.tga");
    // Row 0 is green and row 1 red, so the 4 x 2 picture becomes two 240-pixel bands when
    // stretched over the window.
    writeTga(path, 4, 2, [](unsigned, unsigned y) { return y == 0 ? green : red; }, {24, true, false});
    const unsigned handle = static_cast<unsigned>(render.loadTexture(path));
    render.setColor(1, 1, 1, 1);
    render.enableTexture();
    render.bindTexture(handle);
    drawFlatQuad(-320, -240, 320, 240);
    render.disableTexture();
    // At the outer rows, linear filtering with repeat mixes red and green equally, about 128 in
    // each of the two channels.
    const Rgba halfAndHalf = {128, 128, 0, 255};
    EXPECT_TRUE(pixelNear(readPixel(320, 479), halfAndHalf, 4)) << "top: " << describe(readPixel(320, 479));
    EXPECT_TRUE(pixelNear(readPixel(320, 0), halfAndHalf, 4)) << "bottom: " << describe(readPixel(320, 0));
    // The middle of each band samples a single texel row and stays pure.
    EXPECT_TRUE(pixelNear(readPixel(320, 120), red)) << describe(readPixel(320, 120));
    EXPECT_TRUE(pixelNear(readPixel(320, 360), green)) << describe(readPixel(320, 360));
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, PowerOfTwoPictureKeepsItsSize) {
    const std::string path = tempPath("square.tga");
    writeTga(path, 256, 256, [](unsigned x, unsigned) { return x < 128 ? blue : green; }, {32, true, false});
    const unsigned handle = static_cast<unsigned>(render.loadTexture(path));
    // Unlike capture textures, where 512 became 1024, a loaded picture whose sides are already
    // powers of two keeps them.
    EXPECT_EQ(render.getTextureWidth(handle), 256u);
    EXPECT_EQ(render.getTextureHeight(handle), 256u);
    EXPECT_EQ(render.getTextureImgWidth(handle), 256u);
}

// Grey, grey with alpha, colour and colour with alpha go up in the file's own channels,
// rows of any width unpadded: each draws as its picture.
TEST_F(Textures, PicturesOfEveryChannelCountDrawTheirColours) {
    // Alpha 128 on the pale grey makes blending over black draw about half of 90, which is 45.
    const Rgba orange = {250, 120, 10, 255}, pale = {90, 90, 90, 128};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        // The TGA grey has no alpha channel, so it draws opaque at 90 even though the source
        // colour carries 128.
        Rgba drawn;  // over black, with alpha blending
    };
    // Returns a pixel function that gives the same colour at every position.
    auto solid = [](Rgba colour) { return [colour](unsigned, unsigned) { return colour; }; };
    const Case cases[] = {
        {"grey.tga", encodeTga(3, 5, solid(pale), {8, false, false}), {90, 90, 90, 255}},
        {"colour.tga", encodeTga(3, 5, solid(orange), {24, false, false}), orange},
        {"grey-alpha.png", encodePng(3, 5, solid(pale), 2), {45, 45, 45, 255}},
        {"colour.png", encodePng(301, 3, solid(orange), 3), orange},
        {"colour-alpha.bmp", encodeBmp(7, 3, solid(pale), 4), {45, 45, 45, 255}},
    };
    glClearColor(0, 0, 0, 1);
    render.enableBlend();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Case& c : cases) {
        const std::string path = tempPath(c.name);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const int handle = render.loadTexture(path);
        ASSERT_GE(handle, 0) << c.name;
        render.clear(GL_COLOR_BUFFER_BIT);
        render.setColor(1, 1, 1, 1);
        render.enableTexture();
        render.bindTexture(static_cast<unsigned>(handle));
        drawFlatQuad(-320, -240, 320, 240);
        render.disableTexture();
        EXPECT_TRUE(regionNear(0, 0, windowWidth, windowHeight, c.drawn, 3))
            << c.name << ": " << describe(readPixel(320, 240));
    }
    render.disableBlend();
    // The loader may change the unpack alignment for unpadded rows, but it must restore OpenGL's
    // default of 4 afterwards.
    EXPECT_EQ(integerState(GL_UNPACK_ALIGNMENT), 4) << "the unpack alignment is given back";
    EXPECT_EQ(drainGLErrors(), "");
}

// A scroller strip wider than any texture: the file holds every pixel, so it loads,
// scaled down to the largest texture the driver takes.
TEST_F(Textures, StripWiderThanTheLargestTextureIsScaledDownToIt) {
    const std::string path = tempPath("strip.tga");
    ASSERT_TRUE(
        writeTga(path, 20000, 4, [](unsigned x, unsigned) { return x < 10000 ? red : blue; }, {24, true, false}));
    const unsigned largest = render.largestTextureSide();
    // The assertion guards the premise: if the driver accepts 20000 wide, there is nothing to
    // scale down.
    ASSERT_LT(largest, 20000u) << "this driver takes the strip whole";
    const int handle = render.loadTexture(path);
    ASSERT_GE(handle, 0);
    const unsigned h = static_cast<unsigned>(handle);
    // The width is clamped to the driver's largest side, the height of 4 is already a power of
    // two, and the image size records the file's 20000.
    EXPECT_EQ(render.getTextureWidth(h), largest);
    EXPECT_EQ(render.getTextureHeight(h), 4u);
    EXPECT_EQ(render.getTextureImgWidth(h), 20000u);
    EXPECT_EQ(render.getTextureImgHeight(h), 4u);

    render.setColor(1, 1, 1, 1);
    render.enableTexture();
    render.bindTexture(h);
    drawFlatQuad(-320, -240, 320, 240);
    render.disableTexture();
    // The outermost columns blend with the opposite edge (the minified levels sample across it).
    EXPECT_TRUE(regionNear(2, 0, 316, windowHeight, red));
    EXPECT_TRUE(regionNear(322, 0, 316, windowHeight, blue));
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, SamePathLoadedTwiceGivesOneTextureAndOneObject) {
    const std::string path = writeTwoColourPicture("twice.tga");
    const int first = render.loadTexture(path);
    // The second load finds the path in the table and returns the same index without decoding the
    // file again.
    const int second = render.loadTexture(path);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(render.textures.size(), 1u);
    // One live object means the repeat load created no texture object of its own.
    EXPECT_EQ(liveTextureObjects(), 1);
}

TEST_F(Textures, FailedLoadPrintsTheMessageAndLeavesNoTrace) {
    const std::string zeroBytes = tempPath("empty.tga");
    writeBytes(zeroBytes, {});
    const std::string garbage = tempPath("garbage.tga");
    writeBytes(garbage, std::vector<unsigned char>(100, 0xEE));
    std::string truncated = tempPath("truncated.tga");
    writeBytes(truncated, std::vector<unsigned char>(10, 0));
    // A Radiance HDR file named like a TGA: no decoder of another format is ever tried.
    const std::string hdr = tempPath("logo.tga");
    const std::string radiance = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n\x02\x02\x00\x02\x01\x01";
    writeBytes(hdr, std::vector<unsigned char>(radiance.begin(), radiance.end()));

    // A capture texture made beforehand gives the table one record and a binding, which every
    // failed load must leave as they are.
    render.createEmptyTexture(16, 16);
    const GLint boundBefore = integerState(GL_TEXTURE_BINDING_2D);
    const int objectsBefore = liveTextureObjects();
    for (const std::string& path :
         {tempPath("missing.tga"), zeroBytes, garbage, truncated, hdr, std::string("/dev/zero")}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(render.loadTexture(path), -1) << path;
        // Every failure prints the same message followed by the path.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Render:: loadTexture :: can't load texture " + path + "\n");
        EXPECT_EQ(render.textures.size(), 1u) << path;
        EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), boundBefore) << path;
        EXPECT_EQ(liveTextureObjects(), objectsBefore) << "no texture object left behind for " << path;
    }
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, HandlesOutsideTheTableReachNoRecordAndNoOpenGLCall) {
    const unsigned handle = static_cast<unsigned>(render.createEmptyTexture(16, 16));
    render.bindTexture(handle);
    const GLint bound = integerState(GL_TEXTURE_BINDING_2D);
    // A failed load's -1 turned into an unsigned handle becomes the largest value, which is far
    // outside the table.
    const unsigned failedLoad = static_cast<unsigned>(-1);
    for (unsigned outside : {failedLoad, handle + 1, 1000u}) {
        render.bindTexture(outside);
        render.selectTexture(outside);
        EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), bound) << outside;
        EXPECT_EQ(render.getTextureAt(outside), nullptr);
        // Setters on an outside handle write nothing, and getters on it return 0 or an empty
        // string.
        render.setTextureWidth(outside, 7);
        render.setTextureHeight(outside, 7);
        render.setTextureId(outside, 7);
        render.setTextureImgWidth(outside, 7);
        render.setTextureImgHeight(outside, 7);
        render.setTexturePath(outside, "x");
        EXPECT_EQ(render.getTextureWidth(outside), 0u);
        EXPECT_EQ(render.getTextureHeight(outside), 0u);
        EXPECT_EQ(render.getTextureId(outside), 0u);
        EXPECT_EQ(render.getTextureImgWidth(outside), 0u);
        EXPECT_EQ(render.getTextureImgHeight(outside), 0u);
        EXPECT_EQ(render.getTexturePath(outside), "");
    }
    // A null record pointer is ignored as well and leaves the binding alone.
    render.bindTexture(static_cast<CTexture*>(nullptr));
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), bound);
    EXPECT_EQ(render.textures.size(), 1u);
    // The 16 x 16 capture's 32-wide record still reads 32 after all the writes of 7 to outside
    // handles.
    EXPECT_EQ(render.getTextureWidth(handle), 32u) << "the real record is untouched";
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Textures, PerFieldAccessorsReadAndWriteTheRecord) {
    // createTextureObject appends a blank record whose fields start at zero, null or empty.
    const unsigned handle = static_cast<unsigned>(render.createTextureObject());
    render.setTextureWidth(handle, 11);
    render.setTextureHeight(handle, 12);
    render.setTextureImgWidth(handle, 13);
    render.setTextureImgHeight(handle, 14);
    render.setTextureId(handle, 15);
    render.setTexturePath(handle, "p.tga");
    const CTexture* record = render.getTextureAt(handle);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 11u);
    EXPECT_EQ(record->height, 12u);
    EXPECT_EQ(record->imgWidth, 13u);
    EXPECT_EQ(record->imgHeight, 14u);
    EXPECT_EQ(record->texId, 15u);
    EXPECT_EQ(record->path, "p.tga");
    // The accessors touch only their own fields, so the image data and bpp keep their blank
    // values.
    EXPECT_EQ(record->imageData, nullptr);
    EXPECT_EQ(record->bpp, 0u);
    // A path set through the accessor is found by lookup just like a loaded one.
    EXPECT_EQ(render.getTextureIdByPath("p.tga"), static_cast<int>(handle));
}

TEST_F(Textures, BindAndSelectByRecordBindItsObject) {
    const unsigned first = static_cast<unsigned>(render.createEmptyTexture(8, 8));
    const unsigned second = static_cast<unsigned>(render.createEmptyTexture(8, 8));
    // Binding and selecting accept either a handle or a record pointer, and both bind that
    // record's object.
    render.selectTexture(first);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(render.getTextureId(first)));
    render.bindTexture(render.getTextureAt(second));
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(render.getTextureId(second)));
    render.selectTexture(render.getTextureAt(first));
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(render.getTextureId(first)));
}

TEST(CGestorMateriales, InitCreatesAnEmptyMaterialManager) {
    // Constructed without the fixture: init alone creates the material manager, and deinit
    // releases it.
    CRender render;
    render.init();
    ASSERT_NE(render.materials, nullptr);
    EXPECT_EQ(render.materials->counter, 0);
    EXPECT_TRUE(render.materials->materials.empty());
    EXPECT_TRUE(render.materials->textures.empty());
    EXPECT_TRUE(render.materials->shaders.empty());
    render.deinit();
}
