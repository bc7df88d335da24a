#include "CDemo.h"
#include "CResource.h"
#include "DemoFolder.h"
#include "DemoLog.h"
#include "GLContext.h"
#include "WindowEvents.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

const Rgba black = {0, 0, 0, 255};
const Rgba red = {255, 0, 0, 255};
const Rgba green = {0, 255, 0, 255};
const Rgba blue = {0, 0, 255, 255};

// Paints a solid colour over the whole frame or over its left half, so the last painter
// of a frame shows which effects played and in which order.
class Painter : public CResource {
public:
    Painter(const std::string& painterId, const Rgba& painterColour, bool leftHalfOnly)
        : colour(painterColour), leftHalf(leftHalfOnly) {
        id = painterId;
    }
    void play(float) override {
        const int width = renderer->getWidth();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, leftHalf ? width / 2 : width, renderer->getHeight());
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The "empty" type clears with the default black: leave it so.
        glClearColor(0, 0, 0, 0);
        glDisable(GL_SCISSOR_TEST);
    }
    void init() override {}
    void start() override {}
    void deInit() override {}
    void setParam(std::string, std::string) override {}

private:
    Rgba colour;
    bool leftHalf;
};

// Played on the top layer, it reads what the frame holds once every other effect drew:
// one pixel in the left half and one in the right half.
class Probe : public CResource {
public:
    Probe() { id = "probe"; }
    void play(float) override {
        const int width = renderer->getWidth();
        const int height = renderer->getHeight();
        left = readPixel(width / 4, height / 2);
        right = readPixel(3 * width / 4, height / 2);
    }
    void init() override {}
    void start() override {}
    void deInit() override {}
    void setParam(std::string, std::string) override {}

    Rgba left = {-1, -1, -1, -1};
    Rgba right = {-1, -1, -1, -1};
};

const char* probeEffect = R"(<e resource="probe" layer="1000"/>)";

const std::string songParam = R"(<param name="song" value="song.wav"/>)";

// A demo in `folder` with three painters that the script's timeline refers to, running
// on the music's manual clock so each frame's song time is chosen by the test.
struct PaintedDemo {
    explicit PaintedDemo(const DemoFolder& folder) : entered(folder), demo(-1, -1) {
        demo.loadPause = 0;
        demo.music.useManualClock();
        demo.resources.push_back(new Painter("red", red, true));
        demo.resources.push_back(new Painter("green", green, false));
        demo.resources.push_back(new Painter("blue", blue, false));
        demo.resources.push_back(probe);
        for (CResource* painter : demo.resources) painter->setRenderer(&demo.render);
    }
    DemoFolderEntered entered;
    CDemo demo;
    Probe* probe = new Probe();  // owned by the demo
};

TEST(DemoPlay, EffectsPlayInTheirWindowInLayerOrder) {
    DemoFolder folder;
    folder.writeSong("song.wav", 2.0);
    folder.writeScript("<script><config>" + songParam +
                       R"(</config><resources><r type="empty" id="clear"/></resources><timeline>)"
                       R"(<e resource="red" layer="2" start="0" length="1"/>)"
                       R"(<e resource="clear"/>)"
                       R"(<e resource="green" layer="1" length="1.5"/>)"
                       R"(<e resource="blue" layer="1" start="0.5" length="0.5"/>)" +
                       probeEffect + "</timeline></script>");
    {
        PaintedDemo painted(folder);
        CDemo& demo = painted.demo;
        ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

        struct Frame {
            float time;
            Rgba left, right;
        };
        const Frame frames[] = {
            // Red (layer 2) is listed first but draws over green (layer 1).
            {0.0f, red, green},   {0.25f, red, green},   {0.49f, red, green},
            // Blue shares green's layer and comes later in the script, so it draws over it.
            {0.5f, red, blue},    {0.99f, red, blue},
            // Red and blue end at 1.0, green at 1.5; the "empty" effect clears every frame.
            {1.0f, green, green}, {1.49f, green, green}, {1.5f, black, black}, {1.99f, black, black},
        };
        for (const Frame& frame : frames) {
            demo.music.setManualTime(frame.time);
            ASSERT_TRUE(demo.display()) << frame.time;
            const Rgba left = painted.probe->left;
            const Rgba right = painted.probe->right;
            EXPECT_TRUE(pixelNear(left, frame.left)) << "t=" << frame.time << " left " << describe(left);
            EXPECT_TRUE(pixelNear(right, frame.right)) << "t=" << frame.time << " right " << describe(right);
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
        "1",
        "<resources> recognized count",
        "1",
        "att resource value red",
        "att layer value 2",
        "att start value 0",
        "att length value 1",
        "att resource value clear",
        "att resource value green",
        "att layer value 1",
        "att length value 1.5",
        "att resource value blue",
        "att layer value 1",
        "att start value 0.5",
        "att length value 0.5",
        "att resource value probe",
        "att layer value 1000",
        "<timeline> node count",
        "5",
        "<timeline> recognized count",
        "5",
    };
    EXPECT_EQ(folder.readLines("log.txt"),
              joined({constructionLines(), {"+ loadScript start --"}, indented(2, loading), {"+ loadScript end --"},
                      {"display: Start playing song", "display: End of song"}, shutdownLines(0)}));
}

TEST(DemoPlay, SongStartsAtWholeSecondsOfTimeStart) {
    DemoFolder folder;
    folder.writeSong("song.wav", 3.0);
    folder.writeScript("<script><config>" + songParam +
                       R"(<param name="time_start" value="1.7"/></config><resources/><timeline>)"
                       R"(<e resource="red" start="0.9" length="0.1"/>)"
                       R"(<e resource="green" start="1" length="0.5"/>)"
                       R"(<e resource="blue" start="1.5" length="0.5"/>)" +
                       probeEffect + "</timeline></script>");
    PaintedDemo painted(folder);
    CDemo& demo = painted.demo;
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

    // The first frame seeks to 1.7 truncated to 1 s before the song starts.
    ASSERT_TRUE(demo.display());
    EXPECT_FLOAT_EQ(demo.music.getSeconds(), 1.0f);
    EXPECT_TRUE(pixelNear(painted.probe->right, green)) << describe(painted.probe->right);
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
        folder.writeScript("<script><config>" + songParam + "</config><resources/><timeline/></script>");
        {
            PaintedDemo painted(folder);
            CDemo& demo = painted.demo;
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
