#include "CDemo.h"
#include "DemoFolder.h"
#include "GLContext.h"
#include "TestDemo.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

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

// Until song time 1.9, a red plane whose opacity is the track "glow": 0 at 0.5 s, rising in a
// straight line to 1 at 1.5 s. From 1.9 s a green plane as opaque as band 0 is loud for the
// song (norm), and a blue one as opaque as its hit envelope with a fall of 100 s, added over black.
const char* const musicValues =
    R"(<script><config><param name="format" value="2"/><param name="song" value="song.wav"/></config>)"
    R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/>)"
    R"(<b name="add" src="SRC_ALPHA" dst="ONE"/></blendings></globals>)"
    R"(<resources><r type="empty" id="clear"/><r type="colorplane" id="red" g="0" b="0" blending="over"/>)"
    R"(<r type="colorplane" id="green" r="0" b="0" blending="add"/>)"
    R"(<r type="colorplane" id="blue" r="0" g="0" blending="add"/></resources>)"
    R"(<tracks><track name="glow"><key time="0.5" value="0"/><key time="1.5" value="1"/></track></tracks>)"
    R"(<timeline><e resource="clear"/>)"
    R"(<e resource="red" length="1.9" layer="1"><p name="a" modifier="glow"/></e>)"
    R"(<e resource="green" start="1.9" length="3" layer="1"><p name="a" modifier="norm"/></e>)"
    R"xml(<e resource="blue" start="1.9" length="3" layer="2"><p name="a" modifier="hit(0, 100)"/></e>)xml"
    R"(</timeline></script>)";

// Two seconds of silence, then a steady 200 Hz tone to 4 s.
void writeSilenceThenTone(const DemoFolder& folder) {
    const std::string path = (std::filesystem::path(folder.path()) / "song.wav").string();
    ToneSong song{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4.0, 200.0};
    song.silence = 2.0;
    ASSERT_TRUE(writeToneSong(path, song));
}

// The centre pixel of each frame the demo draws at the given song times.
void expectFrames(const std::string& script, const std::vector<Frame>& frames, const char* what,
                  bool silenceThenTone = false) {
    DemoFolder folder;
    if (silenceThenTone) {
        writeSilenceThenTone(folder);
    } else {
        folder.writeSong("song.wav", 5.0);
    }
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

TEST(Format2Play, TracksNormalisedBandsAndHitsGiveTheValue) {
    expectFrames(musicValues,
                 {
                     {0.25f, {0, 0, 0, 255}},
                     // Half way between the two linear keys: half opaque red.
                     {1.0f, {128, 0, 0, 255}},
                     {1.75f, {255, 0, 0, 255}},
                     // A steady tone all through: band 0 as loud as it gets, and no onset.
                     {3.5f, {0, 255, 0, 255}},
                 },
                 "a steady tone");
    expectFrames(musicValues,
                 {
                     {1.95f, {0, 0, 0, 255}},
                     // The tone's onset at 2 s lit the hit, which falls only slowly. Its sudden
                     // start spreads over more bins than the steady tone and is band 0's loudest
                     // moment, so the steady tone reads a little under 1.
                     {2.5f, {0, 241, 254, 255}},
                 },
                 "silence, then a tone", true);
}
