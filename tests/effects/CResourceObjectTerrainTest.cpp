#include "CResourceColorPlane.h"
#include "CResourceObjectTerrain.h"
#include "DemoFolder.h"
#include "FrameReadback.h"
#include "RenderTest.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct TerrainParam {
    const char* name;
    std::string value;
};

// Heights as the bytes of a map file.
std::string mapBytes(std::initializer_list<int> heights) {
    std::string bytes;
    for (int h : heights) bytes.push_back(static_cast<char>(h));
    return bytes;
}

// The loader's order: colour 1, the script's parameters, then init.
void configure(CResourceObjectTerrain& terrain, const std::vector<TerrainParam>& params) {
    for (const char* channel : {"r", "g", "b", "a"}) terrain.setParam(channel, "1");
    for (const TerrainParam& param : params) terrain.setParam(param.name, param.value);
    terrain.init();
}

// Looking straight down from far above: +x to the right, -z up the picture, the
// origin at the window's centre, 80 pixels per unit along x and 60 along z.
void lookDown() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 500, 0, 0, 0, 0, 0, 0, -1);
}

Rgba pixelAbove(float x, float z) {
    return readPixel(static_cast<int>(320 + 80 * x), static_cast<int>(240 - 60 * z));
}

// Cell (i, j) at scale 1 and prism width 1 covers x i..i+1 and z j-1..j before centring.
Rgba cellPixel(int i, int j, float shiftX = -1.5f, float shiftZ = -1.5f) {
    return pixelAbove(i + 0.5f + shiftX, j - 0.5f + shiftZ);
}

class TerrainDrawing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lookDown();
    }

    void attach(CResourceObjectTerrain& terrain) {
        terrain.setRenderer(&render);
        terrain.setCustomBlending(-1);
    }

    std::string writeBytes(const std::string& name, const std::string& bytes) {
        folder.writeFile(name, bytes);
        return folder.path() + "/" + name;
    }

    // A red terrain of a 4 x 4 map with the given heights and extra parameters.
    void makeRed(CResourceObjectTerrain& terrain, const std::string& heights, std::vector<TerrainParam> params = {}) {
        attach(terrain);
        params.insert(params.begin(), {{"num_points_x", "4"},
                                       {"num_points_y", "4"},
                                       {"g", "0"},
                                       {"b", "0"},
                                       {"src", writeBytes("map.raw", heights)}});
        configure(terrain, params);
    }

    std::vector<unsigned char> drawn(CResourceObjectTerrain& terrain) {
        glClear(GL_COLOR_BUFFER_BIT);
        terrain.play(0);
        return readFrame();
    }

    DemoFolder folder;
};

}  // namespace

TEST_F(TerrainDrawing, FourByFourMapDrawsNineCellsCentredWithAGapForAZeroHeight) {
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({50, 50, 50, 50, 50, 0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    terrain.play(0);
    for (int i = -1; i <= 3; ++i) {
        for (int j = -1; j <= 3; ++j) {
            const bool raised = i >= 0 && i <= 2 && j >= 0 && j <= 2 && !(i == 1 && j == 1);
            const Rgba pixel = cellPixel(i, j);
            EXPECT_TRUE(pixelNear(pixel, raised ? red : black)) << "cell " << i << ", " << j << ": " << describe(pixel);
        }
    }
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(TerrainDrawing, OffsetsOfWholeMapLengthsDrawTheSamePicture) {
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({9, 0, 9, 9, 0, 0, 9, 0, 9, 9, 0, 9, 0, 9, 9, 9}));
    const std::vector<unsigned char> unshifted = drawn(terrain);
    const struct {
        const char* x;
        const char* y;
    } wholeMaps[] = {{"4", "0"}, {"0", "4"}, {"-4", "8"}, {"-8", "-12"}};
    for (const auto& offsets : wholeMaps) {
        terrain.setParam("offset_x", offsets.x);
        terrain.setParam("offset_y", offsets.y);
        EXPECT_TRUE(drawn(terrain) == unshifted) << "offsets " << offsets.x << ", " << offsets.y;
    }
    terrain.setParam("offset_x", "1");
    terrain.setParam("offset_y", "0");
    EXPECT_FALSE(drawn(terrain) == unshifted);
    // One column back shows the map's last column first.
    terrain.setParam("offset_x", "-1");
    drawn(terrain);
    EXPECT_TRUE(pixelNear(cellPixel(0, 0), red)) << describe(cellPixel(0, 0));
    EXPECT_TRUE(pixelNear(cellPixel(0, 1), black)) << describe(cellPixel(0, 1));
}

TEST_F(TerrainDrawing, OnlyAnExactYesKeepsTheFieldCentred) {
    const struct {
        const char* name;
        const char* value;
        float shiftX, shiftZ;
    } cases[] = {
        {"translate_x", "yes", -1.5f, -1.5f}, {"translate_x", "no", 0, -1.5f}, {"translate_x", "true", 0, -1.5f},
        {"translate_x", "Yes", 0, -1.5f},     {"translate_y", "no", -1.5f, 0}, {"translate_y", "yes", -1.5f, -1.5f},
    };
    for (const auto& c : cases) {
        CResourceObjectTerrain terrain;
        makeRed(terrain, mapBytes({50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), {{c.name, c.value}});
        drawn(terrain);
        EXPECT_TRUE(pixelNear(cellPixel(0, 0, c.shiftX, c.shiftZ), red)) << c.name << " " << c.value;
        const float otherX = c.shiftX == 0 ? -1.5f : 0.0f;
        const float otherZ = c.shiftZ == 0 ? -1.5f : 0.0f;
        EXPECT_TRUE(pixelNear(cellPixel(0, 0, otherX, otherZ), black)) << c.name << " " << c.value;
    }
}

TEST_F(TerrainDrawing, NothingIsDrawnWithoutAMapOrWithoutCellsToStepThrough) {
    const std::string heights = mapBytes({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    const std::string map = writeBytes("full.raw", heights);
    const struct {
        const char* what;
        std::vector<TerrainParam> params;
    } cases[] = {
        {"no src", {{"num_points_x", "4"}, {"num_points_y", "4"}}},
        {"missing file", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", folder.path() + "/absent.raw"}}},
        {"step 0", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"step", "0"}}},
        {"negative step", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"step", "-2"}}},
        {"extent below step", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"step", "5"}}},
        {"zero extent", {{"num_points_x", "4"}, {"num_points_y", "0"}, {"src", map}}},
        {"negative draw limit", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"draw_max_x", "-3"}}},
    };
    for (const auto& c : cases) {
        CResourceObjectTerrain terrain;
        attach(terrain);
        configure(terrain, c.params);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        const GLint modelViewDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
        EXPECT_TRUE(drawn(terrain) == std::vector<unsigned char>(640 * 480 * 4, 0)) << c.what;
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.5f) << c.what;
        EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelViewDepth) << c.what;
        EXPECT_EQ(drainGLErrors(), "") << c.what;
    }
}

TEST_F(TerrainDrawing, PlayGivesBackColourAndMatricesAndLeavesItsBlendFunction) {
    render.addBlending("add", "ONE", "ONE");
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}), {{"blending", "add"}});
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    const GLint modelViewDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
    const GLint projectionDepth = glInteger(GL_PROJECTION_STACK_DEPTH);
    terrain.play(0);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
    EXPECT_FLOAT_EQ(colour[3], 0.4f);
    EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelViewDepth);
    EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glInteger(GL_BLEND_SRC), GL_ONE);
    EXPECT_EQ(glInteger(GL_BLEND_DST), GL_ONE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));  // the function is chosen, blending itself is not switched on
    EXPECT_EQ(drainGLErrors(), "");
}

// The terrain chooses its blending mode before anything else, also when it draws no cell:
// a colour plane after it, which has no mode of its own, adds red to the green frame.
TEST_F(TerrainDrawing, ItsBlendingModeHoldsForTheEffectsAfterItEvenWhenNothingIsDrawn) {
    render.addBlending("add", "ONE", "ONE");
    const std::string map = writeBytes("full.raw", std::string(16, static_cast<char>(50)));
    const struct {
        const char* what;
        std::vector<TerrainParam> params;
    } cases[] = {
        {"extent equal to the step", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"step", "4"}}},
        {"no height map", {{"num_points_x", "4"}, {"num_points_y", "4"}}},
        {"cells drawn", {{"num_points_x", "4"}, {"num_points_y", "4"}, {"src", map}, {"draw_max_x", "2"}}},
    };
    for (const auto& c : cases) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        CResourceObjectTerrain terrain;
        attach(terrain);
        std::vector<TerrainParam> params = c.params;
        params.push_back({"blending", "add"});
        configure(terrain, params);
        glClearColor(0, 0.5f, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        terrain.play(0);

        // The plane draws in the window's own view, as in a frame of the player.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        CResourceColorPlane plane;
        plane.setRenderer(&render);
        plane.setCustomBlending(-1);
        for (const char* channel : {"r", "a"}) plane.setParam(channel, "1");
        plane.setAlpha(1);
        plane.play(0);
        const Rgba corner = readPixel(2, 2);
        EXPECT_TRUE(pixelNear(corner, {255, 128, 0, 0}, 2)) << c.what << ": " << describe(corner);
        EXPECT_EQ(drainGLErrors(), "") << c.what;
        lookDown();
    }
}

TEST_F(TerrainDrawing, HalfAlphaTerrainOverBlackIsHalfRed) {
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    terrain.setAlpha(0.5f);
    // The window's blend function: source alpha over the frame. The depth test keeps the
    // bottoms, drawn after the tops, from blending in a second time.
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    terrain.play(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    EXPECT_TRUE(pixelNear(cellPixel(1, 1), {128, 0, 0, 0}, 3)) << describe(cellPixel(1, 1));
}

TEST_F(TerrainDrawing, LitPrismTopsAreBrightUnderALightAboveAndDarkUnderALightBelow) {
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    const struct {
        GLfloat direction[4];
        bool bright;
    } lights[] = {{{0, 1, 0, 0}, true}, {{0, -1, 0, 0}, false}};
    // The bottoms are drawn after the tops; the depth test shows the tops from above.
    glEnable(GL_DEPTH_TEST);
    for (const auto& light : lights) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, light.direction);
        drawn(terrain);
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        // Default material: diffuse 0.8 under a white light, plus a little ambient.
        const Rgba top = cellPixel(1, 1);
        if (light.bright) {
            EXPECT_GT(top[1], 190) << describe(top);
        } else {
            EXPECT_LT(top[1], 30) << describe(top);
        }
    }
    glDisable(GL_DEPTH_TEST);
}

// The tube scenes scale their view by 0.2: the prisms' unit normals would come out 5 long
// and the tops would be either fully lit or unlit. They are graded by the light's angle.
TEST_F(TerrainDrawing, UnderTheScenesScaleLitTopsAreGradedByTheLightsAngle) {
    CResourceObjectTerrain terrain;
    makeRed(terrain, mapBytes({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}),
            {{"scale_x", "5"}, {"scale_z", "5"}, {"prism_width", "5"}, {"prism_height", "50"}});
    const struct {
        float degrees;  // from straight above, towards +x
        int level;      // 0.2 x 0.2 ambient plus 0.8 diffuse x cos(angle), of 255
    } lights[] = {{0, 214}, {45, 154}, {60, 112}, {75, 63}};
    glEnable(GL_DEPTH_TEST);
    for (const auto& light : lights) {
        const float radians = light.degrees * 3.14159265f / 180;
        const GLfloat direction[4] = {std::sin(radians), std::cos(radians), 0, 0};
        lookDown();
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glScalef(0.2f, 0.2f, 0.2f);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawn(terrain);
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        const Rgba top = cellPixel(1, 1);
        EXPECT_NEAR(top[1], light.level, 6) << light.degrees << " degrees: " << describe(top);
        EXPECT_FALSE(glIsEnabled(GL_NORMALIZE)) << "given back as it was";
    }
    glDisable(GL_DEPTH_TEST);
}

TEST_F(TerrainDrawing, HugeDrawExtentsDrawABoundedFieldStillCentred) {
    CResourceObjectTerrain terrain;
    // Every cell raised except those of the map's first column.
    makeRed(terrain, mapBytes({0, 50, 50, 50, 0, 50, 50, 50, 0, 50, 50, 50, 0, 50, 50, 50}),
            {{"draw_max_x", "2000000000"}, {"draw_max_y", "2000000000"}});
    terrain.play(0);  // 4 x 10^18 cells asked for: only a bounded field is stepped through
    // 256 x 256 cells centred on the origin: cell 128 sits just right of the centre.
    for (int i = 127; i <= 131; ++i) {
        const Rgba pixel = cellPixel(i, 129, -128, -128);
        EXPECT_TRUE(pixelNear(pixel, i % 4 == 0 ? black : red)) << "cell " << i << ": " << describe(pixel);
    }
    EXPECT_EQ(drainGLErrors(), "");
}

TEST(TerrainMap, NumPointsInEitherOrderGiveTheSameDataSize) {
    const struct {
        const char* first;
        const char* second;
    } orders[] = {{"num_points_y", "num_points_x"}, {"num_points_x", "num_points_y"}};
    for (const auto& order : orders) {
        CResourceObjectTerrain terrain;
        terrain.setParam(order.first, "3");
        terrain.setParam(order.second, "5");
        EXPECT_EQ(terrain.dataSize, 15u) << order.first << " first";
    }
}

TEST(TerrainMap, HeightWrapsThroughTheLoadedMapWithUnsignedCoordinates) {
    DemoFolder folder;
    folder.writeFile("map.raw", mapBytes({1, 2, 3, 4, 5, 6}));
    CResourceObjectTerrain terrain;
    configure(terrain, {{"num_points_y", "3"}, {"num_points_x", "2"}, {"src", folder.path() + "/map.raw"}});
    EXPECT_EQ(terrain.Height(2, 1), 6);
    EXPECT_EQ(terrain.Height(3, 2), 1);
    EXPECT_EQ(terrain.Height(-1, 0), 1);  // 2^32 - 1 is 0 mod 3
    EXPECT_EQ(terrain.Height(0, -1), 4);  // and 1 mod 2
    // Changing the shape after loading never reads past the map as loaded.
    terrain.setParam("num_points_y", "1000");
    terrain.setParam("num_points_x", "1000");
    EXPECT_EQ(terrain.Height(999, 999), terrain.Height(0, 1));
    terrain.deInit();
    EXPECT_EQ(terrain.Height(0, 0), 0);
}

TEST(TerrainMap, ShortFileLeavesZerosSilentlyAndOnlyAFileThatCannotBeReadIsReported) {
    DemoFolder folder;
    folder.writeFile("short.raw", mapBytes({7, 8, 9}));
    CResourceObjectTerrain shortMap;
    testing::internal::CaptureStdout();
    configure(shortMap, {{"num_points_y", "4"}, {"num_points_x", "4"}, {"src", folder.path() + "/short.raw"}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shortMap.Height(2, 0), 9);
    for (int i = 3; i < 16; ++i) EXPECT_EQ(shortMap.Height(i % 4, i / 4), 0) << i;

    // A folder, like a pipe or a device, is refused and said so.
    CResourceObjectTerrain unreadable;
    testing::internal::CaptureStdout();
    configure(unreadable, {{"num_points_y", "4"}, {"num_points_x", "4"}, {"src", folder.path()}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CResourceObjectTerrain - error - can't load data\n" + folder.path() + ": not a regular file\n");
    EXPECT_EQ(unreadable.Height(0, 0), 0);

    CResourceObjectTerrain missing;
    testing::internal::CaptureStdout();
    configure(missing, {{"num_points_y", "4"}, {"num_points_x", "4"}, {"src", folder.path() + "/absent.raw"}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
