/*
 * Loads the image, image-sequence and colour-plane resources as the demo's loader does, plays them
 * into a cleared window and reads pixels back. The fixture holds the demo context they load into.
 * It checks that a drawn rectangle has sharp edges on black, that the window stayed black, and
 * that a play left no GL errors and both matrix stacks at their depths. FlipBook builds sequences
 * from three 16×16 frames, red, green and blue; sequences in one demo context share the time of
 * the last frame switch, so one sequence's play changes when another switches.
 */
#include "CResourceColorPlane.h"
#include "CResourceFactory.h"
#include "CResourceImage.h"
#include "CResourceImageSequence.h"
#include "KnownPicture.h"
#include "RenderTest.h"
#include "ScratchDir.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A picture of one colour, written once per test.
std::string solidPicture(const std::string& name, unsigned width, unsigned height, const Rgba& colour) {
    // The "pictures-" prefix is relied on by PathIsPutInFrontOfEveryFrameName, which rebuilds a
    // frame's path from the folder, that prefix and the name.
    const std::string path = processScratch().path("pictures-" + name);
    writeTga(path, width, height, [colour](unsigned, unsigned) { return colour; });
    return path;
}

// A song time well past a frame period, as a played demo reaches it.
const float songTime = 10;

// A window-pixel rectangle, origin at the window's centre, y upward.
struct Rect {
    // x1 and y1 are exclusive: expectDrawnRect takes one off them to get the last pixels inside.
    int x0, y0, x1, y1;
};

class PictureTypes : public RenderTest {
protected:
    // Every picture a test loads goes into this one context, which is what lets the flip-books
    // below share their switch time.
    DemoContext demo;

    void SetUp() override {
        RenderTest::SetUp();
        // Each test starts from a cleared window, so whatever lies outside a picture is expected
        // to read as black.
        render.clear(GL_COLOR_BUFFER_BIT);
    }

    // The rectangle is filled with the colour up to its edge pixels, and the pixels just
    // outside its sides (those within the window) are black.
    void expectDrawnRect(const Rect& r, const Rgba& colour) {
        // Shifts the centre origin to the window's lower left; in a 640×480 window {15, -5, 35, 5}
        // gives columns 335 to 354 and rows 235 to 244.
        const int left = r.x0 + windowWidth / 2, right = r.x1 + windowWidth / 2 - 1;
        const int bottom = r.y0 + windowHeight / 2, top = r.y1 + windowHeight / 2 - 1;
        const int midX = (left + right) / 2, midY = (bottom + top) / 2;
        for (auto [x, y] : {std::pair{left, bottom}, {right, bottom}, {left, top}, {right, top}, {midX, midY}}) {
            EXPECT_TRUE(pixelNear(readPixel(x, y), colour, 3))
                << "inside " << x << "," << y << " " << describe(readPixel(x, y));
        }
        for (auto [x, y] : {std::pair{left - 1, midY}, {right + 1, midY}, {midX, bottom - 1}, {midX, top + 1}}) {
            // Neighbours past the window's border are skipped, as for a stretched picture that
            // covers all of it.
            if (x < 0 || y < 0 || x >= windowWidth || y >= windowHeight) continue;
            EXPECT_TRUE(pixelNear(readPixel(x, y), black, 3))
                << "outside " << x << "," << y << " " << describe(readPixel(x, y));
        }
    }

    void expectWindowBlack() { EXPECT_TRUE(regionNear(0, 0, windowWidth, windowHeight, black, 0)); }

    void expectCleanState(int projection, int modelView) {
        // Nothing raised by the play, and both stacks back at the depths recorded just before it.
        EXPECT_EQ(drainGLErrors(), "");
        EXPECT_EQ(projectionDepth(), projection);
        EXPECT_EQ(modelViewDepth(), modelView);
    }
};

// Besides the keywords, the defaults: 12 frames per second with a period to match, and a plane
// colour whose first component is 0 and last 1.
TEST_F(PictureTypes, KeywordsMakeThePictureTypes) {
    CResourceFactory factory;
    for (auto [keyword, type] : {std::pair{"image", "CResourceImage"},
                                 {"imagesequence", "CResourceImageSequence"},
                                 {"colorplane", "CResourceColorPlane"}}) {
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        EXPECT_EQ(resource->getType(), type);
    }
    CResourceImageSequence sequence;
    EXPECT_FLOAT_EQ(sequence.fps, 12.0f);
    EXPECT_FLOAT_EQ(sequence.framePeriod, 1.0f / 12.0f);
    CResourceColorPlane plane;
    EXPECT_FLOAT_EQ(plane.color.x, 0);
    EXPECT_FLOAT_EQ(plane.color.w, 1);
}

// Image and sequence turn a declared blending name into their own flag and index, the colour plane
// into the custom blending; "over" is declared second, hence index 1.
TEST_F(PictureTypes, BlendingNameGoesToOwnFieldsOrToTheCustomBlending) {
    render.addBlending("add", "SRC_ALPHA", "ONE");
    render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    CResourceImage image;
    CResourceImageSequence sequence;
    CResourceColorPlane plane;
    for (CResource* resource :
         {static_cast<CResource*>(&image), static_cast<CResource*>(&sequence), static_cast<CResource*>(&plane)}) {
        resource->setRenderer(&render);
        resource->setCustomBlending(-1);
        resource->setParam("blending", "over");
    }
    EXPECT_TRUE(image.blendEnabled);
    EXPECT_EQ(image.blendIndex, 1u);
    // A known name does not switch the image to custom blending.
    EXPECT_FALSE(image.customBlending);
    EXPECT_TRUE(sequence.blendEnabled);
    EXPECT_EQ(sequence.blendIndex, 1u);
    EXPECT_TRUE(plane.customBlending);
    EXPECT_EQ(plane.customBlendingIndex, 1u);
    // An unknown name still switches the mode on, with the first declared one.
    plane.setParam("blending", "nothing");
    EXPECT_TRUE(plane.customBlending);
    EXPECT_EQ(plane.customBlendingIndex, 0u);
}

TEST_F(PictureTypes, PicturesMoveAndScaleFromTheirStartOffset) {
    const std::string path = solidPicture("green-20x10.tga", 20, 10, green);
    // startTime goes to setStartTime, t is the song time of the play, and drawn is the expected
    // rectangle around the window centre.
    struct Case {
        const char* name;
        bool sequence;
        Params params;
        float startTime, t;
        Rect drawn;
    } cases[] = {
        // The image moves with the time since its effect started: 2 s at 10 px/s plus 5.
        {"image 25 px right", false, {{"speed_x", "10"}, {"ini_pos_x", "5"}}, 10, 12, {15, -5, 35, 5}},
        // Scaled before moved: twice as wide, its centre at 2 × 25.
        {"scaled image 50 px right",
         false,
         {{"speed_x", "10"}, {"ini_pos_x", "5"}, {"scale_x", "2"}},
         10,
         12,
         {30, -5, 70, 5}},
        {"image down and twice as tall",
         false,
         {{"speed_y", "-20"}, {"ini_pos_y", "10"}, {"scale_y", "2"}},
         4,
         5,
         {-10, -30, 10, -10}},
        // A sequence moves with the song time itself and is as large as its texture (32 × 16).
        {"sequence 20 px right", true, {{"speed_x", "10"}}, 10, 2, {4, -8, 36, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.clear(GL_COLOR_BUFFER_BIT);
        std::unique_ptr<CResource> picture;
        if (c.sequence) {
            Params params = c.params;
            params.push_back({"frame", path});
            picture = loaded<CResourceImageSequence>(render, demo, params);
        } else {
            Params params = c.params;
            params.push_back({"src", path});
            picture = loaded<CResourceImage>(render, demo, params);
        }
        picture->setStartTime(c.startTime);
        picture->start();
        const int projection = projectionDepth(), modelView = modelViewDepth();
        // Third case: 1 s after start y is 10 - 20 = -10, doubled by scale_y to -20, and the 10 px
        // height doubles to 20, giving rows -30 to -10.
        picture->play(c.t);
        expectDrawnRect(c.drawn, green);
        expectCleanState(projection, modelView);
    }
}

TEST_F(PictureTypes, ImageBottomRowIsDrawnAtTheBottom) {
    const std::string path = processScratch().path("pictures-blue-over-red.tga");
    // Rows the callback gets with y below 32 are blue, the rest red.
    writeTga(path, 64, 64, [](unsigned, unsigned y) { return y < 32 ? blue : red; });
    for (bool sequence : {false, true}) {
        render.clear(GL_COLOR_BUFFER_BIT);
        std::unique_ptr<CResource> picture;
        if (sequence)
            picture = loaded<CResourceImageSequence>(render, demo, {{"frame", path}});
        else
            picture = loaded<CResourceImage>(render, demo, {{"src", path}});
        // At its own 64×64 size around the centre, the picture must show red 16 rows below the
        // centre and blue 16 rows above it, for both types.
        picture->play(0);
        EXPECT_TRUE(pixelNear(readPixel(320, 240 - 16), red, 3)) << sequence << describe(readPixel(320, 224));
        EXPECT_TRUE(pixelNear(readPixel(320, 240 + 16), blue, 3)) << sequence << describe(readPixel(320, 256));
    }
}

TEST_F(PictureTypes, ImageKeepsItsOwnSizeWhileSequenceUsesTheTextureSizeUnlessStretched) {
    const std::string path = solidPicture("green-300x200.tga", 300, 200, green);
    // From the 300×200 picture an image draws 300×200, a sequence its texture's 512×256, and
    // stretch "yes" covers the 640×480 window; "Yes" is not taken as yes.
    struct Case {
        const char* name;
        bool sequence;
        const char* stretch;
        Rect drawn;
    } cases[] = {
        {"image", false, "no", {-150, -100, 150, 100}},
        {"sequence", true, "no", {-256, -128, 256, 128}},
        {"stretched sequence", true, "yes", {-320, -240, 320, 240}},
        {"stretched image", false, "yes", {-320, -240, 320, 240}},
        {"image stretch is exact", false, "Yes", {-150, -100, 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.clear(GL_COLOR_BUFFER_BIT);
        std::unique_ptr<CResource> picture;
        if (c.sequence)
            picture = loaded<CResourceImageSequence>(render, demo, {{"frame", path}, {"stretch", c.stretch}});
        else
            picture = loaded<CResourceImage>(render, demo, {{"src", path}, {"stretch", c.stretch}});
        picture->play(0);
        expectDrawnRect(c.drawn, green);
    }
    // An image keeps both its own width and its texture's 512; a sequence's frame size is the
    // texture size.
    auto image = loaded<CResourceImage>(render, demo, {{"src", path}});
    EXPECT_FLOAT_EQ(image->imageWidth, 300);
    EXPECT_FLOAT_EQ(image->textureWidth, 512);
    auto sequence = loaded<CResourceImageSequence>(render, demo, {{"frame", path}});
    EXPECT_FLOAT_EQ(sequence->frameWidth, 512);
    EXPECT_FLOAT_EQ(sequence->frameHeight, 256);
}

TEST_F(PictureTypes, ImageTintAndOpacityFollowColourAndAlpha) {
    const std::string path = solidPicture("white-16.tga", 16, 16, {255, 255, 255, 255});
    render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    // A white picture with g 0.5 and b 0, at a 0.5 and alpha 0.5, so opacity 0.25 over black: red
    // 255 × 0.25 ≈ 64, green ≈ 32, blue 0.
    auto image = loaded<CResourceImage>(render, demo,
                                        {{"src", path}, {"g", "0.5"}, {"b", "0"}, {"a", "0.5"}, {"blending", "over"}});
    image->setAlpha(0.5f);
    glBlendFunc(GL_ONE, GL_ZERO);  // replaced by the image's own mode
    image->play(0);
    EXPECT_TRUE(pixelNear(readPixel(320, 240), {64, 32, 0, 255}, 3)) << describe(readPixel(320, 240));
}

// Each frame is one colour, so the centre pixel tells which frame is showing.
class FlipBook : public PictureTypes {
protected:
    void SetUp() override {
        PictureTypes::SetUp();
        frames = {solidPicture("frame-red.tga", 16, 16, red), solidPicture("frame-green.tga", 16, 16, green),
                  solidPicture("frame-blue.tga", 16, 16, blue)};
    }

    // A stretched sequence of the three frames, red, green and blue, plus the given parameters.
    std::unique_ptr<CResourceImageSequence> flipBook(Params params = {}) {
        // Stretch goes after the caller's parameters and the frames come last in red, green, blue
        // order, which gives them indexes 0, 1 and 2.
        params.push_back({"stretch", "yes"});
        for (const std::string& frame : frames) params.push_back({"frame", frame});
        return loaded<CResourceImageSequence>(render, demo, params);
    }

    // Sets the switch time the demo's flip-books share to t, by a sequence of its own that
    // switches at t.
    void switchAt(float t) {
        // Its first play at t switches, as SwitchTimeIsSharedSoTheSecondSequenceWaits shows, and
        // leaves t as the shared switch time; the sequence is dropped when this returns.
        auto other = flipBook();
        other->play(t);
    }

    // The colour of the frame a play at song time t shows.
    Rgba shownAt(CResourceImageSequence& sequence, float t) {
        render.clear(GL_COLOR_BUFFER_BIT);
        sequence.play(t);
        return readPixel(320, 240);
    }

    std::vector<std::string> frames;
};

TEST_F(FlipBook, FramesRunInOrderAndWrapAround) {
    auto sequence = flipBook();
    const float t = songTime;
    switchAt(t);
    // Half a period after the last switch: no switch yet; then one switch per play.
    const float times[] = {t + 0.04f, t + 0.16f, t + 0.28f, t + 0.40f, t + 0.52f};
    // The period is 1/12 ≈ 0.083 s; t + 0.04 is within it, so red stays, and plays 0.12 s apart
    // pass one period but not two, giving one step each: green, blue, red, green.
    const Rgba expected[] = {red, green, blue, red, green};
    for (int i = 0; i < 5; ++i) {
        const Rgba shown = shownAt(*sequence, times[i]);
        EXPECT_TRUE(pixelNear(shown, expected[i], 3)) << "play " << i << " " << describe(shown);
    }
}

TEST_F(FlipBook, SwitchTimeIsSharedSoTheSecondSequenceWaits) {
    auto first = flipBook();
    auto second = flipBook();
    const float t = songTime;
    // The first play at songTime switches red to green and makes songTime the shared switch time.
    EXPECT_TRUE(pixelNear(shownAt(*first, t), green, 3));
    // Same song time: the first one moved the shared switch time, the second does not switch.
    EXPECT_TRUE(pixelNear(shownAt(*second, t), red, 3));
    // 0.1 s is past the 0.083 s period, so the second sequence switches and sets the shared time
    // to t + 0.1.
    EXPECT_TRUE(pixelNear(shownAt(*second, t + 0.1f), green, 3));
    // The first, played at that same time, finds no period passed and stays green.
    EXPECT_TRUE(pixelNear(shownAt(*first, t + 0.1f), green, 3));
}

TEST_F(FlipBook, RateOfZeroKeepsThePreviousPeriod) {
    auto fresh = flipBook({{"fps", "0"}});
    // A rate of 0 is stored, but the period stays at the 1/12 s default.
    EXPECT_FLOAT_EQ(fresh->framePeriod, 1.0f / 12.0f);
    EXPECT_FLOAT_EQ(fresh->fps, 0.0f);

    // 4 frames per second, then 0: still a quarter of a second per frame.
    auto sequence = flipBook({{"fps", "4"}, {"fps", "0"}});
    const float t = songTime;
    switchAt(t);
    // With the 0.25 s period kept from fps 4, 0.2 s after the switch still shows red and 0.3 s
    // shows green.
    EXPECT_TRUE(pixelNear(shownAt(*sequence, t + 0.2f), red, 3));
    EXPECT_TRUE(pixelNear(shownAt(*sequence, t + 0.3f), green, 3));
}

TEST_F(FlipBook, FramesThatFailedAreLeftOutAndTheRestPlay) {
    const std::string missing = processScratch().path("pictures-missing.tga");
    auto sequence =
        loaded<CResourceImageSequence>(render, demo, {{"frame", missing}, {"frame", frames[1]}, {"frame", frames[2]}});
    // The missing name is dropped, leaving the green and blue frames at indexes 0 and 1.
    ASSERT_EQ(sequence->frameTextures.size(), 2u);
    // The first name failed: no frame size, so nothing visible unless stretched.
    EXPECT_FLOAT_EQ(sequence->frameWidth, 0);
    EXPECT_FLOAT_EQ(sequence->frameHeight, 0);
    const float t = songTime;
    switchAt(t);
    // Not stretched and with zero frame size, the play draws nothing even though a frame is
    // loaded.
    shownAt(*sequence, t + 0.01f);
    expectWindowBlack();
    sequence->setParam("stretch", "yes");
    EXPECT_TRUE(pixelNear(shownAt(*sequence, t + 0.02f), green, 3));
    // t + 0.14 is a period past t, so green switches to blue; at t + 0.26 it wraps past the second
    // and last frame back to green.
    EXPECT_TRUE(pixelNear(shownAt(*sequence, t + 0.14f), blue, 3));
    EXPECT_TRUE(pixelNear(shownAt(*sequence, t + 0.26f), green, 3));
}

TEST_F(FlipBook, PathIsPutInFrontOfEveryFrameName) {
    // The scratch folder, onto which the prefix and frame-blue.tga add up to the file SetUp wrote.
    const std::string folder = processScratch().path("");
    const std::string prefix = "pictures-";
    auto sequence = loaded<CResourceImageSequence>(
        render, demo, {{"path", folder + prefix}, {"frame", "frame-blue.tga"}, {"stretch", "yes"}});
    ASSERT_EQ(sequence->frameTextures.size(), 1u);
    EXPECT_TRUE(pixelNear(shownAt(*sequence, 0), blue, 3));
}

TEST_F(FlipBook, PicturesWithoutALoadedFrameDrawNothing) {
    const std::string missing = processScratch().path("pictures-missing.tga");
    const std::string path = solidPicture("frame-green.tga", 16, 16, green);
    struct Case {
        const char* name;
        std::unique_ptr<CResource> picture;
        const char* currentFrame;  // set after init, as a modifier does
    };
    // The never-loaded image was neither attached nor initialised; frame 1 is past the only loaded
    // frame and -2 is before it.
    Case cases[] = {
        {"image that failed", loaded<CResourceImage>(render, demo, {{"src", missing}, {"stretch", "yes"}}), nullptr},
        {"image never loaded", std::make_unique<CResourceImage>(), nullptr},
        {"sequence whose frames failed",
         loaded<CResourceImageSequence>(render, demo, {{"frame", missing}, {"stretch", "yes"}}), nullptr},
        {"sequence without frames", loaded<CResourceImageSequence>(render, demo, {{"stretch", "yes"}}), nullptr},
        {"frame past the last", loaded<CResourceImageSequence>(render, demo, {{"frame", path}, {"stretch", "yes"}}),
         "1"},
        {"negative frame", loaded<CResourceImageSequence>(render, demo, {{"frame", path}, {"stretch", "yes"}}), "-2"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.picture->setRenderer(&render);
        if (c.currentFrame) c.picture->setParam("currentFrame", c.currentFrame);
        const float t = songTime;
        switchAt(t);  // no switch in the play below: the frame stays where it was set
        render.clear(GL_COLOR_BUFFER_BIT);
        GLint boundBefore = 0;
        // The bound 2D texture is recorded so that a play which draws nothing can be shown to
        // leave it as found.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);
        const int projection = projectionDepth(), modelView = modelViewDepth();
        c.picture->play(t + 0.01f);
        expectWindowBlack();
        expectCleanState(projection, modelView);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, boundBefore);
    }
}

TEST_F(PictureTypes, FrameOutsideTheLoadedOnesComesBackAtTheNextSwitch) {
    const std::string path = solidPicture("frame-green.tga", 16, 16, green);
    for (const char* frame : {"7", "-1", "2147483647"}) {
        // A fresh context per frame value: with one shared context, the earlier pass's switch at
        // songTime would keep later plays at that same time from switching.
        DemoContext freshDemo;
        auto sequence = loaded<CResourceImageSequence>(render, freshDemo, {{"frame", path}, {"stretch", "yes"}});
        sequence->setParam("currentFrame", frame);
        render.clear(GL_COLOR_BUFFER_BIT);
        // A switch: past the end (the largest int too) wraps to 0, -1 steps to 0.
        sequence->play(songTime);
        EXPECT_EQ(sequence->currentFrame, 0) << frame;
        EXPECT_TRUE(pixelNear(readPixel(320, 240), green, 3)) << frame;
    }
}

TEST_F(PictureTypes, ColourPlaneOpacityIsAlphaTimesAWithItsBlending) {
    render.addBlending("over", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA");
    render.addBlending("add", "SRC_ALPHA", "ONE");
    struct Case {
        const char* name;
        const char* blending;  // none: the blend function in force stays
        float background;
        Rgba expected;
    } cases[] = {
        {"half alpha over black is a quarter red", "over", 0, {64, 0, 0, 255}},
        {"added to grey", "add", 0.5f, {192, 128, 128, 255}},
        {"no blending keeps the replacing function in force", nullptr, 0.5f, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a 0.5 and alpha 0.5 the opacity is 0.25: over black red is 255 × 0.25 ≈ 64; added
        // to 0.5 grey it is 128 + 64 = 192, with green and blue staying 128; with no blending name
        // the replacing function writes full red.
        Params params = {{"g", "0"}, {"b", "0"}, {"a", "0.5"}};
        if (c.blending) params.push_back({"blending", c.blending});
        auto plane = loaded<CResourceColorPlane>(render, demo, params);
        plane->setAlpha(0.5f);
        glClearColor(c.background, c.background, c.background, 1);
        render.clear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        // A replacing function, so the third case shows it still in force and the other two that
        // the plane set its own.
        glBlendFunc(GL_ONE, GL_ZERO);
        // A current colour the plane must give back; its blue 0.3 is checked after the play.
        render.setColor(0.1f, 0.2f, 0.3f, 0.4f);
        const int projection = projectionDepth(), modelView = modelViewDepth();
        plane->play(0);
        for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}}) {
            EXPECT_TRUE(pixelNear(readPixel(x, y), c.expected, 2)) << x << "," << y << " " << describe(readPixel(x, y));
        }
        expectCleanState(projection, modelView);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[2], 0.3f);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(PictureTypes, PicturesLeaveColourStateAndStacksAsFound) {
    const std::string path = solidPicture("frame-green.tga", 16, 16, green);
    CResourceFactory factory;
    const struct {
        const char* keyword;
        Params params;
    } cases[] = {{"image", {{"src", path}}}, {"imagesequence", {{"frame", path}}}, {"colorplane", {}}};
    for (const auto& [keyword, params] : cases) {
        SCOPED_TRACE(keyword);
        std::unique_ptr<CResource> resource(factory.createInstance(keyword));
        // Built by keyword and attached as the loader does, since loaded<> needs the type at
        // compile time.
        attachAsLoaded(*resource, render, demo);
        for (const auto& [name, value] : params) resource->setParam(name, value);
        // A name no blending was declared under, given to every type before init; the play must
        // still leave blending off.
        resource->setParam("blending", "anything");
        resource->init();
        render.setColor(0.25f, 0.5f, 0.75f, 1.0f);
        const int projection = projectionDepth(), modelView = modelViewDepth();
        resource->play(3.0f);
        expectCleanState(projection, modelView);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[1], 0.5f);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint matrixMode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        EXPECT_EQ(matrixMode, GL_MODELVIEW);
    }
}

}  // namespace
