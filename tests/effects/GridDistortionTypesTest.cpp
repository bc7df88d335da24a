#include "CResourceDistortPolar.h"
#include "CResourceDistortRipple.h"
#include "CResourceDistortSine.h"
#include "CResourceFactory.h"
#include "FrameReadback.h"
#include "KnownPicture.h"
#include "RenderTest.h"

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

class GridDistortionTypes : public RenderTest {
protected:
    DemoContext demo;

    void paintRedBlue() { paintHalves(windowWidth, windowHeight, red, blue); }

    // The left half red and the right half blue, away from the seam and the edges where
    // texture filtering may blend neighbours.
    void expectRedBlueHalves() {
        for (int y : {3, 120, 240, 360, 476}) {
            for (int x : {3, 100, 300})
                EXPECT_TRUE(pixelNear(readPixel(x, y), red, 3)) << x << "," << y << " " << describe(readPixel(x, y));
            for (int x : {340, 540, 636})
                EXPECT_TRUE(pixelNear(readPixel(x, y), blue, 3)) << x << "," << y << " " << describe(readPixel(x, y));
        }
    }

    // Texel (x, y) of the capture texture a distortion copied the frame into.
    Rgba capturedTexel(const FrameCapture& capture, int x, int y) {
        const int width = static_cast<int>(capture.getTextureWidth());
        std::vector<unsigned char> texels(static_cast<size_t>(width) * static_cast<int>(capture.getTextureHeight()) *
                                          4);
        glBindTexture(GL_TEXTURE_2D, render.getTextureId(capture.getHandle()));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        const unsigned char* texel = &texels[(static_cast<size_t>(y) * width + x) * 4];
        return {texel[0], texel[1], texel[2], texel[3]};
    }
};

TEST_F(GridDistortionTypes, EachKeywordMakesItsTypeWithItsDefaults) {
    struct Case {
        const char* keyword;
        const char* type;
        unsigned count;
    } cases[] = {
        {"distortripple", "CResourceDistortRipple", 5},
        {"distortpolar", "CResourceDistortPolar", 5},
        {"distortsine", "CResourceDistortSine", 80},
    };
    CResourceFactory factory;
    for (const Case& c : cases) {
        std::unique_ptr<CResource> resource(factory.createInstance(c.keyword));
        EXPECT_EQ(resource->getType(), c.type);
    }
    const GridDistortionPass defaults[] = {CResourceDistortRipple().distortion, CResourceDistortPolar().distortion,
                                           CResourceDistortSine().distortion};
    for (int i = 0; i < 3; ++i) {
        const GridDistortionPass& d = defaults[i];
        EXPECT_EQ(d.numX, cases[i].count);
        EXPECT_EQ(d.numY, cases[i].count);
        EXPECT_FLOAT_EQ(d.radioX, 20);
        EXPECT_FLOAT_EQ(d.radioY, 20);
        EXPECT_FLOAT_EQ(d.periodX, 1);
        EXPECT_FLOAT_EQ(d.incX, 0);
        EXPECT_FALSE(d.clean);
        EXPECT_FALSE(d.blendEnabled);
        EXPECT_FLOAT_EQ(d.color.w, 1);
    }
}

TEST_F(GridDistortionTypes, CountsOutsideTheirRangeAreStoredAsTheTypeFallback) {
    struct Case {
        const char* value;
        unsigned ripple, polar, sine;
    } cases[] = {
        {"9", 10, 9, 9},     {"8", 8, 8, 8},     {"-1", 10, 100, 80}, {"0", 0, 0, 0},    {"98", 10, 98, 80},
        {"99", 10, 100, 80}, {"78", 10, 78, 78}, {"79", 10, 79, 80},  {"lots", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CResourceDistortRipple ripple;
        CResourceDistortPolar polar;
        CResourceDistortSine sine;
        for (CResource* resource :
             {static_cast<CResource*>(&ripple), static_cast<CResource*>(&polar), static_cast<CResource*>(&sine)}) {
            resource->setParam("num_x", c.value);
            resource->setParam("num_y", c.value);
        }
        EXPECT_EQ(ripple.distortion.numX, c.ripple) << c.value;
        EXPECT_EQ(ripple.distortion.numY, c.ripple) << c.value;
        EXPECT_EQ(polar.distortion.numX, c.polar) << c.value;
        EXPECT_EQ(sine.distortion.numY, c.sine) << c.value;
    }
}

TEST_F(GridDistortionTypes, BlendingNameSwitchesBlendingOnEvenWhenUnknown) {
    render.addBlending("add", "SRC_ALPHA", "ONE");
    render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    CResourceDistortPolar polar;
    polar.setRenderer(&render);
    polar.setParam("blending", "over");
    EXPECT_TRUE(polar.distortion.blendEnabled);
    EXPECT_EQ(polar.distortion.blendIndex, 1u);
    polar.setParam("blending", "nothing");
    EXPECT_TRUE(polar.distortion.blendEnabled);
    EXPECT_EQ(polar.distortion.blendIndex, 0u);
}

TEST_F(GridDistortionTypes, FlatDistortionsDrawThePictureUndistorted) {
    struct Case {
        const char* name;
        Params params;
    } cases[] = {
        {"ripple without sway", {{"radio_x", "0"}, {"radio_y", "0"}}},
        {"polar without band", {{"radio_x", "0"}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CResource> resource;
        if (c.name[0] == 'r')
            resource = loaded<CResourceDistortRipple>(render, demo, c.params);
        else
            resource = loaded<CResourceDistortPolar>(render, demo, c.params);
        for (float t : {0.0f, 2.5f}) {
            paintRedBlue();
            resource->setParam("clean", "yes");  // only what the grid draws is left
            resource->play(t);
            SCOPED_TRACE(c.name);
            expectRedBlueHalves();
        }
        resource->deInit();
    }
}

TEST_F(GridDistortionTypes, RippleSwaysTheSeamBetweenTheHalves) {
    auto ripple = loaded<CResourceDistortRipple>(render, demo, {{"radio_x", "50"}, {"radio_y", "0"}, {"clean", "yes"}});
    paintRedBlue();
    // A quarter period on: the two lines around the seam both sit about 40 pixels left, so
    // the seam moves from x = 320 to about 280.
    ripple->play(1.5707964f);
    EXPECT_TRUE(pixelNear(readPixel(270, 240), red, 3)) << describe(readPixel(270, 240));
    EXPECT_TRUE(pixelNear(readPixel(290, 240), blue, 3)) << describe(readPixel(290, 240));
    EXPECT_TRUE(pixelNear(readPixel(310, 100), blue, 3)) << describe(readPixel(310, 100));
    ripple->deInit();
}

TEST_F(GridDistortionTypes, SineWithoutCosineSwayShiftsStripsByAtMostOnePixel) {
    auto sine = loaded<CResourceDistortSine>(render, demo,
                                             {{"num_x", "10"}, {"num_y", "10"}, {"radio_x", "0"}, {"clean", "yes"}});
    paintRedBlue();
    sine->play(0.7f);
    for (int y : {3, 100, 240, 400, 476}) {
        EXPECT_TRUE(pixelNear(readPixel(316, y), red, 3)) << y << " " << describe(readPixel(316, y));
        EXPECT_TRUE(pixelNear(readPixel(323, y), blue, 3)) << y << " " << describe(readPixel(323, y));
        EXPECT_TRUE(pixelNear(readPixel(1, y), red, 3)) << y;  // outer columns stay on the edges
        EXPECT_TRUE(pixelNear(readPixel(638, y), blue, 3)) << y;
    }
    sine->deInit();
}

TEST_F(GridDistortionTypes, HugeEnlargementsDrawAsCellsOneCellLargerOnEachSide) {
    // Five cells of 128 x 96 pixels, half transparent so that overlaps show: enlargements
    // beyond one cell draw as one cell.
    const struct {
        Params huge, bound;
    } cases[] = {
        {{{"inc_x", "1e30"}, {"inc_y", "1e30"}}, {{"inc_x", "128"}, {"inc_y", "96"}}},
        {{{"inc_x", "-1e30"}, {"inc_y", "5"}}, {{"inc_x", "-128"}, {"inc_y", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.huge[0].second);
        std::vector<unsigned char> frames[2];
        for (int k = 0; k < 2; ++k) {
            Params params = k == 0 ? c.huge : c.bound;
            params.insert(params.end(), {{"radio_x", "0"}, {"clean", "yes"}, {"a", "0.5"}, {"blending", "over"}});
            auto polar = loaded<CResourceDistortPolar>(render, demo, params);
            paintRedBlue();
            polar->play(0);
            frames[k] = readFrame();
            polar->deInit();
        }
        EXPECT_TRUE(frames[0] == frames[1]);
    }
}

TEST_F(GridDistortionTypes, CountOfZeroDrawsNoCellsButStillCopiesAndClears) {
    struct Case {
        bool clean;
        Rgba left, right;
    } cases[] = {{false, red, blue}, {true, black, black}};
    for (const Case& c : cases) {
        auto ripple = loaded<CResourceDistortRipple>(render, demo, {{"num_x", "0"}, {"radio_x", "60"}});
        ripple->setParam("clean", c.clean ? "yes" : "no");
        paintRedBlue();
        ripple->play(1.0f);
        EXPECT_TRUE(pixelNear(readPixel(100, 240), c.left, 0)) << describe(readPixel(100, 240));
        EXPECT_TRUE(pixelNear(readPixel(540, 240), c.right, 0)) << describe(readPixel(540, 240));
        EXPECT_TRUE(pixelNear(capturedTexel(ripple->distortion.capture, 100, 240), red, 0));
        EXPECT_TRUE(pixelNear(capturedTexel(ripple->distortion.capture, 540, 240), blue, 0));
        ripple->deInit();
    }
}

TEST_F(GridDistortionTypes, CountOfZeroLeavesTheSpacingToTheNextResource) {
    auto empty = loaded<CResourceDistortPolar>(render, demo, {{"num_y", "0"}});
    auto flat = loaded<CResourceDistortPolar>(render, demo, {{"radio_x", "0"}, {"clean", "yes"}});
    paintRedBlue();
    empty->play(0.5f);
    flat->play(0.5f);
    expectRedBlueHalves();
}

TEST_F(GridDistortionTypes, SecondResourceWithAnotherCountUsesTheFirstSpacing) {
    auto first = loaded<CResourceDistortRipple>(render, demo, {{"radio_x", "0"}, {"radio_y", "0"}});
    auto second = loaded<CResourceDistortRipple>(
        render, demo, {{"radio_x", "0"}, {"radio_y", "0"}, {"num_x", "3"}, {"clean", "yes"}});
    paintRedBlue();
    first->play(0);
    second->play(0);
    // Three columns 128 pixels apart: the last cell runs from x = 256 to the pinned right
    // edge while showing only the picture's columns 256 to 384, so the seam lands at 448.
    EXPECT_TRUE(pixelNear(readPixel(100, 240), red, 3)) << describe(readPixel(100, 240));
    EXPECT_TRUE(pixelNear(readPixel(400, 240), red, 3)) << describe(readPixel(400, 240));
    EXPECT_TRUE(pixelNear(readPixel(500, 240), blue, 3)) << describe(readPixel(500, 240));
    EXPECT_TRUE(pixelNear(readPixel(639, 240), blue, 3)) << describe(readPixel(639, 240));
}

TEST_F(GridDistortionTypes, SineDrawsNoFurtherThanTheGridMadeAtInit) {
    auto sine = loaded<CResourceDistortSine>(render, demo,
                                             {{"num_x", "10"}, {"num_y", "10"}, {"radio_x", "0"}, {"clean", "yes"}});
    sine->setParam("num_x", "78");
    sine->setParam("num_y", "-1");  // 80
    paintRedBlue();
    sine->play(0);
    expectRedBlueHalves();
    EXPECT_EQ(sine->grid.size(), 11u * 11u);
    sine->deInit();
    EXPECT_TRUE(sine->grid.empty());
}

namespace {

// A vertex as GL's feedback mode returns it: window position and texture coordinate.
struct FedVertex {
    float x, y, s, t;
};

// The polygons `draw` sends to the rasteriser, caught in feedback mode (nothing is drawn).
std::vector<std::vector<FedVertex>> feedbackPolygons(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<std::vector<FedVertex>> polygons;
    // Each vertex: x, y, z, the four colour components, then s, t, r, q.
    const int vertexSize = 11;
    for (GLint k = 0; k < used;) {
        const GLfloat token = buffer[k++];
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const int count = static_cast<int>(buffer[k++]);
        std::vector<FedVertex> polygon;
        for (int v = 0; v < count; ++v, k += vertexSize) {
            polygon.push_back({buffer[k], buffer[k + 1], buffer[k + 7], buffer[k + 8]});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

}  // namespace

// The sine distortion at a non-zero sway: each cell is drawn as an upright rectangle whose
// left and right edges take the x of its lower row's points, up to the row above. The
// points of the row above sit elsewhere (the sway follows the height), so a cell that
// joined its four own grid points would lean.
TEST_F(GridDistortionTypes, SineCellsAreUprightRectanglesOnTheirLowerRowsX) {
    const float t = 0.7f;
    auto sine = loaded<CResourceDistortSine>(
        render, demo, {{"num_x", "10"}, {"num_y", "10"}, {"radio_x", "20"}, {"period_x", "2"}, {"period_y", "3"}});
    const auto polygons = feedbackPolygons([&] { sine->play(t); });
    // The spacing this first frame of the demo's sine distortions fixes: 10 x 10 cells.
    GridSpacing spacing;
    spacing.fixOnce(640, 480, sine->distortion.capture.getTextureWidth(), sine->distortion.capture.getTextureHeight(),
                    10, 10);
    const GridShape shape{320, 240, 10, 10, spacing};
    auto point = [&](unsigned i, unsigned j) { return sinePoint(shape, i, j, t, 20, 2, 3); };

    // The rasteriser may take a quad as one polygon of four corners or as two triangles.
    ASSERT_TRUE(polygons.size() == 100 || polygons.size() == 200) << polygons.size();
    const size_t perCell = polygons.size() / 100;
    bool someRowLeans = false;
    for (unsigned j = 0; j < 10; ++j) {
        for (unsigned i = 0; i < 10; ++i) {
            const float left = point(i, j).x, right = point(i + 1, j).x;
            const float bottom = point(i, j).y, top = point(i, j + 1).y;
            if (std::fabs(point(i + 1, j + 1).x - right) > 1) someRowLeans = true;
            const float s0 = i * spacing.texincx, s1 = (i + 1) * spacing.texincx;
            const float t0 = j * spacing.texincy, t1 = (j + 1) * spacing.texincy;
            const size_t first = (j * 10 + i) * perCell;
            for (size_t p = first; p < first + perCell; ++p) {
                for (const FedVertex& v : polygons[p]) {
                    // Window pixels from the lower left; the flat view has its origin at the centre.
                    const float x = v.x - 320, y = v.y - 240;
                    const bool onLeft = std::fabs(x - left) < 1e-3f, onRight = std::fabs(x - right) < 1e-3f;
                    const bool onBottom = std::fabs(y - bottom) < 1e-3f, onTop = std::fabs(y - top) < 1e-3f;
                    EXPECT_TRUE((onLeft || onRight) && (onBottom || onTop))
                        << "cell " << i << "," << j << ": corner (" << x << ", " << y << ") of [" << left << ", "
                        << right << "] x [" << bottom << ", " << top << "]";
                    EXPECT_NEAR(v.s, onLeft ? s0 : s1, 1e-5f) << "cell " << i << "," << j;
                    EXPECT_NEAR(v.t, onBottom ? t0 : t1, 1e-5f) << "cell " << i << "," << j;
                }
            }
        }
    }
    EXPECT_TRUE(someRowLeans) << "the sway should differ from row to row";
    sine->deInit();
}

TEST_F(GridDistortionTypes, PlayLeavesNoGLErrorStateOrStackBehind) {
    CResourceFactory factory;
    const struct {
        const char* keyword;
        const char* count;
    } cases[] = {{"distortripple", "5"}, {"distortpolar", "5"}, {"distortsine", "10"}};
    for (const auto& [keyword, count] : cases) {
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        attachAsLoaded(*resource, render, demo);
        resource->setParam("num_x", count);
        resource->setParam("num_y", count);
        resource->setParam("blending", "anything");
        resource->setParam("a", "0.5");
        resource->init();
        render.setColor(0.25f, 0.5f, 0.75f, 1.0f);
        const int projection = projectionDepth(), modelView = modelViewDepth();
        resource->play(3.0f);
        EXPECT_EQ(drainGLErrors(), "") << keyword;
        EXPECT_EQ(projectionDepth(), projection) << keyword;
        EXPECT_EQ(modelViewDepth(), modelView) << keyword;
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.5f) << keyword;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << keyword;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << keyword;
        resource->deInit();
    }
}

// Every scene leaves flat shading on. Offscreen, as a capture and the editor draw, the
// software driver drew the distortions' textured cells in plain white then, where the window
// showed them right: a distortion draws the same offscreen after a scene as after none, and
// leaves the shading as it found it.
TEST_F(GridDistortionTypes, AfterASceneOffscreenTheCellsShowThePictureAsAfterNone) {
    ASSERT_TRUE(render.renderOffscreen(windowWidth, windowHeight));
    const struct {
        const char* keyword;
        const char* count;
    } cases[] = {{"distortripple", "8"}, {"distortpolar", "40"}, {"distortsine", "40"}};
    CResourceFactory factory;
    for (const auto& [keyword, count] : cases) {
        SCOPED_TRACE(keyword);
        demo.reset();
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        attachAsLoaded(*resource, render, demo);
        for (const char* name : {"num_x", "num_y"}) resource->setParam(name, count);
        resource->setParam("blending", "alpha");
        resource->init();
        std::vector<unsigned char> frames[2];
        for (GLenum shading : {GL_SMOOTH, GL_FLAT}) {
            paintRedBlue();
            frames[shading == GL_FLAT] = frameDrawnAfterShading(shading, [&] { resource->play(1.5f); });
        }
        EXPECT_TRUE(frames[0] == frames[1]);
        resource->deInit();
    }
}

TEST_F(GridDistortionTypes, ColourTintsAndAlphaFadesTheDrawnPicture) {
    auto ripple = loaded<CResourceDistortRipple>(
        render, demo, {{"radio_x", "0"}, {"radio_y", "0"}, {"g", "0"}, {"b", "0.5"}, {"clean", "yes"}});
    paintHalves(windowWidth, windowHeight, {255, 255, 255, 255}, {255, 255, 255, 255});
    ripple->setAlpha(0.5f);
    ripple->play(0);
    // White times (1, 0, 0.5), half of it over the cleared black.
    EXPECT_TRUE(pixelNear(readPixel(320, 240), {128, 0, 64, 255}, 3)) << describe(readPixel(320, 240));
    ripple->deInit();
}

}  // namespace
