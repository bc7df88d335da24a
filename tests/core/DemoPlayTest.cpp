#include "CDemo.h"
#include "CResource.h"
#include "DemoFolder.h"
#include "DemoLog.h"
#include "GLContext.h"
#include "SongWriter.h"
#include "TestDemo.h"
#include "WindowEvents.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// Played on the top layer, it reads what the frame holds once every other effect drew,
// before the frame is presented.
class Probe : public CResource {
public:
    Probe() { id = "probe"; }
    void play(float) override { centre = readPixel(renderer->getWidth() / 2, renderer->getHeight() / 2); }
    void init() override {}
    void start() override {}
    void deInit() override {}
    void setParam(std::string, std::string) override {}

    Rgba centre = {-1, -1, -1, -1};
};

const char* probeEffect = R"(<e resource="probe" layer="1000"/>)";

// Opaque colour planes that cover the whole window: the top one playing shows. They name
// their blending, since the loader picture leaves an additive blend function behind.
const std::string colourPlanes =
    R"(<r type="ColorPlane" id="Red" g="0" b="0" blending="over"/>)"
    R"(<r type="colorplane" id="green" r="0" b="0"><param name="blending" value="over"/></r>)"
    R"(<r type="colorplane" id="blue" r="0" g="0" blending="over"/>)";
const std::string blendings =
    R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>)";

// A demo in `folder` whose timeline may also play the probe, running on the music's
// manual clock so each frame's song time is chosen by the test.
struct ProbedDemo {
    explicit ProbedDemo(const DemoFolder& folder) : entered(folder), demo(-1, -1, testDemoOptions()) {
        probe->setRenderer(&demo.render);
        demo.resources.emplace_back(probe);
    }
    DemoFolderEntered entered;
    CDemo demo;
    Probe* probe = new Probe();  // owned by the demo
};

TEST(DemoPlay, EffectsPlayInTheirWindowInLayerOrder) {
    DemoFolder folder;
    folder.writeSong("song.wav", 2.0);
    folder.writeScript("<script><config>" + songBesideScript + "</config>" + blendings + "<resources>" + colourPlanes +
                       R"(<r type="empty" id="clear"/></resources><timeline>)"
                       R"(<e resource="red" layer="2" start="0" length="0.5"/>)"
                       R"(<e resource="clear"/>)"
                       R"(<e resource="green" layer="1" length="1.5"/>)"
                       R"(<e resource="blue" layer="1" start="0.75" length="0.25"/>)" +
                       probeEffect + "</timeline></script>");
    {
        ProbedDemo probed(folder);
        CDemo& demo = probed.demo;
        ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

        struct Frame {
            float time;
            Rgba shown;
        };
        const Frame frames[] = {
            // Red (layer 2) is listed first but draws over green (layer 1).
            {0.0f, red},
            {0.25f, red},
            {0.49f, red},
            {0.5f, green},
            {0.74f, green},
            // Blue shares green's layer and comes later in the script, so it draws over it.
            {0.75f, blue},
            {0.99f, blue},
            {1.0f, green},
            {1.49f, green},
            // Green ends at 1.5; the "empty" effect on layer 0 clears every frame.
            {1.5f, black},
            {1.99f, black},
        };
        for (const Frame& frame : frames) {
            demo.music.setManualTime(frame.time);
            ASSERT_TRUE(demo.display()) << frame.time;
            EXPECT_TRUE(pixelNear(probed.probe->centre, frame.shown))
                << "t=" << frame.time << " " << describe(probed.probe->centre);
        }
        // The song is 2 s long: reaching its end ends the demo.
        demo.music.setManualTime(2.0f);
        EXPECT_FALSE(demo.display());
    }

    const std::vector<std::string> loading = {
        "loadScriptConfigParseParam: song, value=song.wav",
        "  Loading song",
        "<config> node count",
        "1",
        "<config> recognized count",
        "1",
        "<resources> node count",
        "4",
        "<resources> recognized count",
        "4",
        "att resource value red",
        "att layer value 2",
        "att start value 0",
        "att length value 0.5",
        "att resource value clear",
        "att resource value green",
        "att layer value 1",
        "att length value 1.5",
        "att resource value blue",
        "att layer value 1",
        "att start value 0.75",
        "att length value 0.25",
        "att resource value probe",
        "att layer value 1000",
        "<timeline> node count",
        "5",
        "<timeline> recognized count",
        "5",
    };
    EXPECT_EQ(folder.readLines("log.txt"), joined({constructionLines(),
                                                   {"+ loadScript start --"},
                                                   indented(2, loading),
                                                   {"+ loadScript end --"},
                                                   {"display: Start playing song", "display: End of song"},
                                                   shutdownLines(0)}));
}

TEST(DemoPlay, SongStartsAtWholeSecondsOfTimeStart) {
    DemoFolder folder;
    folder.writeSong("song.wav", 3.0);
    folder.writeScript("<script><config>" + songBesideScript + R"(<param name="time_start" value="1.7"/></config>)" +
                       blendings + "<resources>" + colourPlanes +
                       R"(</resources><timeline>)"
                       R"(<e resource="red" start="0.9" length="0.1"/>)"
                       R"(<e resource="green" start="1" length="0.5"/>)"
                       R"(<e resource="blue" start="1.5" length="0.5"/>)" +
                       probeEffect + "</timeline></script>");
    ProbedDemo probed(folder);
    CDemo& demo = probed.demo;
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

    // The first frame seeks to 1.7 truncated to 1 s before the song starts.
    ASSERT_TRUE(demo.display());
    EXPECT_FLOAT_EQ(demo.music.getSeconds(), 1.0f);
    EXPECT_TRUE(pixelNear(probed.probe->centre, green)) << describe(probed.probe->centre);
}

// The bands of a frame are those of its own song time, filled before its effects play:
// a red plane whose opacity follows band 0 shows on every frame in the tone and on none in
// the silence, also when the frames jump between the two (a band one frame late would show
// the other).
TEST(DemoPlay, ModulatedOpacityFollowsTheBandsOfTheFramesOwnTime) {
    DemoFolder folder;
    ToneSong song{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.0};
    song.silence = 1.0;
    ASSERT_TRUE(writeToneSong(folder.path() + "/song.wav", song));
    folder.writeScript("<script><config>" + songBesideScript + "</config>" + blendings + "<resources>" + colourPlanes +
                       R"(<r type="empty" id="clear"/></resources><timeline><e resource="clear"/>)"
                       R"(<e resource="red" layer="1"><p name="a" value="1000" modifier="m#fft0"/></e>)" +
                       probeEffect + "</timeline></script>");
    ProbedDemo probed(folder);
    CDemo& demo = probed.demo;
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

    struct Frame {
        float time;
        Rgba shown;
    };
    const Frame frames[] = {{0.25f, black}, {1.25f, red}, {0.5f, black}, {1.5f, red}, {1.75f, red}, {0.75f, black}};
    for (const Frame& frame : frames) {
        demo.music.setManualTime(frame.time);
        ASSERT_TRUE(demo.display()) << frame.time;
        EXPECT_TRUE(pixelNear(probed.probe->centre, frame.shown))
            << "t=" << frame.time << " band 0 " << demo.fft[0] << " " << describe(probed.probe->centre);
    }
}

TEST(DemoPlay, EscapeOrClosingEndsWithoutEndOfSong) {
    struct Case {
        const char* name;
        bool (*send)();
    };
    const Case cases[] = {{"Escape", sendEscapeKey}, {"CloseRequest", sendCloseRequest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFolder folder;
        folder.writeSong("song.wav", 2.0);
        folder.writeScript("<script><config>" + songBesideScript + "</config><resources/><timeline/></script>");
        {
            ProbedDemo probed(folder);
            CDemo& demo = probed.demo;
            ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
            demo.music.setManualTime(0.5f);
            ASSERT_TRUE(demo.display());
            ASSERT_TRUE(c.send());
            // The event is handled inside a swap: the demo ends within the next frames
            // while the song is still at 0.5 s.
            int frames = 0;
            while (demo.display() && frames < 10) ++frames;
            EXPECT_LT(frames, 10);
        }
        const std::vector<std::string> lines = folder.readLines("log.txt");
        ASSERT_GE(lines.size(), 8u);
        const std::vector<std::string> tail(lines.end() - 8, lines.end());
        EXPECT_EQ(tail, joined({{"+ loadScript end --", "display: Start playing song"}, shutdownLines(0)}));
    }
}

}  // namespace
