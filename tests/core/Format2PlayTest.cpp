#include "CDemo.h"
#include "DemoFolder.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A red plane fading in over a second from song time 1 and out over the last half second
// before 3, then from 3.5 a green plane whose green is the time since its start; over black.
std::string fadingPlanes(const std::string& formatParam) {
    return "<script><config>" + formatParam +
           R"(<param name="song" value="song.wav"/></config>)"
           R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>)"
           R"(<resources><r type="empty" id="clear"/>)"
           R"(<r type="colorplane" id="red" g="0" b="0" blending="over"/>)"
           R"(<r type="colorplane" id="green" r="0" b="0" blending="over"/></resources>)"
           R"(<timeline><e resource="clear"/>)"
           R"(<e resource="red" start="1" length="2" fadein="1" fadeout="0.5" layer="1"/>)"
           R"(<e resource="green" start="3.5" length="1" layer="1">)"
           R"xml(<p name="g" value="1" modifier="clamp(local, 0, 1)"/></e>)xml"
           R"(</timeline></script>)";
}

struct Frame {
    float t;
    Rgba shown;
};

// The centre pixel of each frame the demo draws at the given song times.
void expectFrames(const std::string& script, const std::vector<Frame>& frames, const char* what) {
    DemoFolder folder;
    folder.writeSong("song.wav", 5.0);
    folder.writeTga("data/loader.tga", 4, 4, 0, 0, 0);
    folder.writeScript(script);
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0) << what;
    for (const Frame& frame : frames) {
        demo.renderFrame(frame.t);
        const Rgba centre = readPixel(demo.render.getWidth() / 2, demo.render.getHeight() / 2);
        EXPECT_TRUE(pixelNear(centre, frame.shown)) << what << " at " << frame.t << ": " << describe(centre);
    }
}

}  // namespace

TEST(Format2Play, FadesReachBlackAndExpressionsGiveTheValue) {
    expectFrames(fadingPlanes(R"(<param name="format" value="2"/>)"),
                 {
                     {1.0f, {0, 0, 0, 255}},
                     {1.5f, {128, 0, 0, 255}},
                     {2.0f, {255, 0, 0, 255}},
                     {2.75f, {128, 0, 0, 255}},
                     {3.25f, {0, 0, 0, 255}},
                     {3.75f, {0, 64, 0, 255}},
                     {4.25f, {0, 191, 0, 255}},
                 },
                 "format 2");
}

TEST(Format2Play, Format1KeepsItsRatiosAndOneWordModifiers) {
    expectFrames(fadingPlanes(""),
                 {
                     // 1 / (1 + 1): half way at the effect's start.
                     {1.0f, {128, 0, 0, 255}},
                     // (3 - 0.5) / 2.75 of red.
                     {2.75f, {232, 0, 0, 255}},
                     // The first word "clamp(local," is an unknown name: 1 x 0.
                     {3.75f, {0, 0, 0, 255}},
                 },
                 "format 1");
}
