/*
 * Tests the snow particle system: its keywords, how the flake pool grows as the count changes, and
 * where flakes are born. It also checks how play draws, ages and orients flakes and what GL state
 * it gives back. Pool cases call init with no renderer, while drawing cases read pixels from a
 * flat view in which a flake's square maps straight onto pixels.
 */
#include "CResourceParticleSystemSnow.h"
#include "RenderTest.h"
#include "ScratchDir.h"
#include "ScriptedResource.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A snow with no texture and no blending needs no renderer until it plays.
void loadWithoutWindow(CResourceParticleSystemSnow& snow, std::initializer_list<Param> params) {
    // All four colour components start at 1, giving white flakes. They are set before the caller's
    // parameters so that those can override them.
    for (const char* channel : {"r", "g", "b", "a"}) snow.setParam(channel, "1");
    for (const Param& param : params) snow.setParam(param.first, param.second);
    snow.init();
}

}  // namespace

TEST(ParticleSystemSnow, DefaultsMake200FlakesAtTheTopOfTheBox) {
    CResourceParticleSystemSnow snow;
    loadWithoutWindow(snow, {});
    ASSERT_EQ(snow.particles.size(), 200u);
    EXPECT_EQ(snow.numParticles, 200u);
    for (const CPoint& flake : snow.particles) {
        EXPECT_GE(flake.x, -10);
        EXPECT_LE(flake.x, 10);
        EXPECT_FLOAT_EQ(flake.y, 100);
        EXPECT_GE(flake.z, -10);
        EXPECT_LE(flake.z, 10);
        EXPECT_GE(flake.w, 0);
        EXPECT_LE(flake.w, 1);
    }
}

TEST(ParticleSystemSnow, InitBirthsTheCountAndLaterOnlyARisingCountAppendsUpToThePoolsBound) {
    const unsigned bound = CResourceParticleSystemSnow::maxParticles;
    const struct {
        const char* what;
        std::vector<const char*> beforeInit, afterInit;
        size_t pool;
        unsigned count;
        size_t drawn;
    } cases[] = {
        {"500 before init", {"500"}, {}, 500, 500, 500},
        {"several before init: the last one", {"900", "50", "300"}, {}, 300, 300, 300},
        {"100 after 200", {}, {"100"}, 200, 100, 100},
        {"300 after 200", {}, {"300"}, 300, 300, 300},
        {"down to 100, then up to 300: 200 more", {}, {"100", "300"}, 400, 300, 300},
        {"0 before init", {"0"}, {}, 0, 0, 0},
        {"negative before init means none", {"-1"}, {}, 0, 0, 0},
        {"negative after 200 draws none", {}, {"-5"}, 200, 0, 0},
        {"huge before init", {"2000000000"}, {}, bound, 2000000000u, bound},
        {"huge after 200", {}, {"2000000000"}, bound, 2000000000u, bound},
        {"swinging up and down", {}, {"90000", "1", "90000", "1", "90000"}, bound, 90000, 90000},
    };
    // The pool, particles.size(), only grows: lowering the count keeps the flakes, and a rise
    // appends as many flakes as the count went up, so 200 down to 100 and back up to 300 leaves
    // 200 + 200 = 400. A negative count reads as 0, a huge count is stored as given while the pool
    // stops at maxParticles, and flakesDrawn is the smaller of the count and the pool.
    for (const auto& c : cases) {
        CResourceParticleSystemSnow snow;
        // Counts given before init only replace each other, and init births the last one.
        for (const char* count : c.beforeInit) snow.setParam("num_particles", count);
        snow.init();
        for (const char* count : c.afterInit) snow.setParam("num_particles", count);
        EXPECT_EQ(snow.particles.size(), c.pool) << c.what;
        EXPECT_EQ(snow.numParticles, c.count) << c.what;
        EXPECT_EQ(snow.flakesDrawn(), c.drawn) << c.what;
    }
}

// The sample demo gives the count before the birth box: every flake of the first frame is
// still born in the box the script declares.
TEST(ParticleSystemSnow, ACountGivenBeforeTheBirthBoxIsBornInTheFinalBox) {
    CResourceParticleSystemSnow snow;
    // The count comes before the box corners, and every flake must still lie inside the final box
    // with its w at most max_size.
    loadWithoutWindow(snow, {{"num_particles", "600"},
                             {"max_size", "2.2"},
                             {"origin1_x", "-80"},
                             {"origin1_y", "-40"},
                             {"origin1_z", "-80"},
                             {"origin2_x", "80"},
                             {"origin2_y", "70"},
                             {"origin2_z", "80"}});
    ASSERT_EQ(snow.flakesDrawn(), 600u);
    for (size_t i = 0; i < snow.flakesDrawn(); ++i) {
        const CPoint& flake = snow.particles[i];
        EXPECT_TRUE(flake.x >= -80 && flake.x <= 80 && flake.y >= -40 && flake.y <= 70 && flake.z >= -80 &&
                    flake.z <= 80)
            << "flake " << i << " at (" << flake.x << ", " << flake.y << ", " << flake.z << ")";
        EXPECT_LE(flake.w, 2.2f);
    }
}

TEST(ParticleSystemSnow, KeywordsSetTheirFieldsAndTheTextureIsOnlyNamed) {
    CResourceParticleSystemSnow snow;
    const Param params[] = {{"origin1_y", "5"}, {"origin2_z", "-3"},  {"gravity_x", "0.5"},
                            {"fadeout", "0.2"}, {"max_size", "4"},    {"up_x", "9"},
                            {"right_z", "8"},   {"src", "flake.tga"}, {"Fadeout", "7"}};
    // No init is called here, so src only marks the snow textured and keeps the name. The
    // capitalised Fadeout leaves fadeout at 0.2, so keywords are matched case-sensitively.
    for (const Param& param : params) snow.setParam(param.first, param.second);
    EXPECT_FLOAT_EQ(snow.origin1.y, 5);
    EXPECT_FLOAT_EQ(snow.origin2.z, -3);
    EXPECT_FLOAT_EQ(snow.gravity.x, 0.5f);
    EXPECT_FLOAT_EQ(snow.fadeout, 0.2f);
    EXPECT_FLOAT_EQ(snow.maxSize, 4);
    EXPECT_FLOAT_EQ(snow.up.x, 9);
    EXPECT_FLOAT_EQ(snow.right.z, 8);
    EXPECT_TRUE(snow.textured);
    EXPECT_EQ(snow.textureName, "flake.tga");
}

// The snow drawn in a flat view of one unit per pixel, centred on the window, turned by a
// camera whose up is +y and right is +x: a flake of edge s at (x, y) covers the pixels
// from (320 + x, 240 + y) to (320 + x + s, 240 + y + s).
class ParticleSystemSnowDrawing : public LoadedResourceTest {
protected:
    void SetUp() override {
        LoadedResourceTest::SetUp();
        render.setActiveCamera(&camera);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-320, 320, -240, 240, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        fillWindow(0, 0, 0);
    }

    // Every flake at (x, y, 0) with life 1; no fading or falling, so that only drawing shows.
    static void placeFlakes(CResourceParticleSystemSnow& snow, size_t first, size_t count, float x, float y) {
        // Writes positions and lives straight into the pool. With fadeout 0 and zero gravity, play
        // leaves the flakes where they are.
        for (size_t i = first; i < first + count; ++i) snow.particles[i] = CPoint(x, y, 0, 1);
        snow.fadeout = 0;
        snow.gravity = CPoint(0, 0, 0, 1);
    }

    CCamera camera;
};

TEST_F(ParticleSystemSnowDrawing, OnlyTheFirstNumParticlesFlakesAreDrawn) {
    CResourceParticleSystemSnow snow;
    load(snow, {{"max_size", "20"}});
    placeFlakes(snow, 0, 100, -100, 0);
    placeFlakes(snow, 100, 100, 100, 0);
    // The pool keeps its 200 default flakes while the count drops to 100, so only indices 0..99
    // are drawn.
    snow.setParam("num_particles", "100");
    snow.play(1);
    // Flakes at x = -100 with edge 20 cover pixels 220..240 across and 240..260 up. Pixel 430 lies
    // in the square of the undrawn flakes at x = 100.
    EXPECT_TRUE(pixelNear(readPixel(230, 250), white)) << "flakes 0..99 at x = -100";
    EXPECT_TRUE(pixelNear(readPixel(430, 250), black)) << "flakes 100..199 are kept but not drawn";
}

TEST_F(ParticleSystemSnowDrawing, FlakesAreSquaresWithTheirCornerAtThePositionAndEdgeLifeTimesMaxSize) {
    CResourceParticleSystemSnow snow;
    load(snow, {{"max_size", "4"}, {"num_particles", "1"}, {"g", "0"}, {"b", "0"}});
    placeFlakes(snow, 0, 1, 10, 20);
    snow.particles[0].w = 5;  // edge 5 * 4 = 20 pixels
    snow.play(1);
    // The square spans pixels 330..350 and 260..280, so 331, 261 and 349, 279 sit inside it, and
    // 328, 258 and 352, 282 lie just outside.
    EXPECT_TRUE(pixelNear(readPixel(331, 261), red)) << "just inside the lower-left corner";
    EXPECT_TRUE(pixelNear(readPixel(349, 279), red)) << "just inside the upper-right corner";
    EXPECT_TRUE(pixelNear(readPixel(328, 258), black)) << "the flake is not centred on its position";
    EXPECT_TRUE(pixelNear(readPixel(352, 282), black));
}

TEST_F(ParticleSystemSnowDrawing, FlakesAgeByTheTimeSinceTheLastSnowPlayed) {
    CResourceParticleSystemSnow first;
    CResourceParticleSystemSnow second;
    load(first, {{"num_particles", "3"}});
    load(second, {{"num_particles", "3"}});
    for (CResourceParticleSystemSnow* snow : {&first, &second})
        for (CPoint& flake : snow->particles) flake = CPoint(1, 50, 2, 0.9f);

    // The demo's snow clock starts at song time 0.
    first.play(2);
    // Both snows play at song time 2. The first takes all two seconds since the clock's start, and
    // the second, playing in the same frame, sees none pass, so elapsed time is shared between
    // snows rather than kept by each.
    second.play(2);

    for (const CPoint& flake : first.particles) {
        // The expected values imply a loss of 0.1 life and a fall of 0.03 units per second by
        // default. Over two seconds that takes 0.9 to 0.7 and y from 50 to 49.94, with x
        // unchanged.
        EXPECT_NEAR(flake.w, 0.9f - 2 * 0.1f, 1e-5) << "two seconds of fading";
        EXPECT_NEAR(flake.y, 50 - 2 * 0.03f, 1e-5) << "two seconds of falling";
        EXPECT_FLOAT_EQ(flake.x, 1);
    }
    for (const CPoint& flake : second.particles) {
        EXPECT_FLOAT_EQ(flake.w, 0.9f) << "the second snow of the frame sees no time pass";
        EXPECT_FLOAT_EQ(flake.y, 50);
    }
}

TEST_F(ParticleSystemSnowDrawing, PlayGivesBackBlendingDepthWritesColourAndTexturing) {
    const std::string picture = processScratch().path("snow-red.tga");
    ASSERT_TRUE(writeTga(picture, 8, 8, [](unsigned, unsigned) { return red; }));
    render.addBlending("add", "SRC_ALPHA", "ONE");
    const struct {
        const char* what;
        const char* src;
        bool textured;
        Rgba flake;  // a white flake, modulated by its texture when it has one
    } cases[] = {
        {"textured", picture.c_str(), true, red},
        {"a texture that fails to load draws untextured", "no-such-flake.tga", false, white},
    };
    for (const auto& c : cases) {
        fillWindow(0, 0, 0);
        CResourceParticleSystemSnow snow;
        // The flake at the origin with life 1 and edge 30 covers pixels 320..350 by 240..270, so
        // 335, 255 lies inside it.
        load(snow, {{"src", c.src}, {"blending", "add"}, {"max_size", "30"}, {"num_particles", "1"}});
        EXPECT_EQ(snow.textured, c.textured) << c.what;
        placeFlakes(snow, 0, 1, 0, 0);
        // Colour and blend function are set before play. Afterwards blending and texturing must be
        // off, depth writes on and the colour back as set, while the blend function stays the add
        // mode's SRC_ALPHA, ONE.
        render.setColor(0.2f, 0.3f, 0.4f, 0.6f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        snow.play(1);

        EXPECT_TRUE(pixelNear(readPixel(335, 255), c.flake)) << c.what << ": " << describe(readPixel(335, 255));
        EXPECT_FALSE(enabled(GL_BLEND)) << c.what;
        EXPECT_FALSE(enabled(GL_TEXTURE_2D)) << c.what;
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_EQ(depthWrites, GL_TRUE) << c.what;
        float colour[4] = {};
        render.getCurrentColor(colour);
        EXPECT_FLOAT_EQ(colour[0], 0.2f) << c.what;
        EXPECT_FLOAT_EQ(colour[3], 0.6f) << c.what;
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE) << c.what << ": the chosen blending stays in force";
        EXPECT_EQ(drainGLErrors(), "") << c.what;
    }
}

TEST_F(ParticleSystemSnowDrawing, FlakesFaceTheActiveCamera) {
    // A camera looking along -x: its right is -z, so a flake's square stands edge-on in the
    // flat view and covers no area.
    CCamera side;
    // Looking along -x with up +y, the camera's right is -z, and play copies it into the snow's
    // right and up. That turns the square into the y-z plane, which the flat x-y view shows
    // edge-on.
    side.Place(CPoint(0, 0, 0, 1), CPoint(-1, 0, 0, 1), CPoint(0, 1, 0, 1));
    render.setActiveCamera(&side);
    CResourceParticleSystemSnow snow;
    load(snow, {{"max_size", "30"}, {"num_particles", "1"}});
    placeFlakes(snow, 0, 1, 0, 0);
    snow.play(1);
    EXPECT_TRUE(pixelNear(readPixel(335, 255), black)) << describe(readPixel(335, 255));
    EXPECT_FLOAT_EQ(snow.right.z, -1);
    EXPECT_FLOAT_EQ(snow.up.y, 1);
}
