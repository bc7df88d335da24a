#include "CEffect.h"
#include "ColourParams.h"
#include "DemoFolder.h"
#include "DevSession.h"
#include "FileTimes.h"
#include "GLContext.h"
#include "PacedFrames.h"
#include "PersonInput.h"
#include "PrivateDisplay.h"
#include "ScopedEnv.h"
#include "ShownPicture.h"
#include "TestDemo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A script with a clearing effect at layer 0 and two blending modes, "alpha" and "add".
std::string devScript(const std::string& resources, const std::string& timeline, int width = 320, int height = 240) {
    return R"(<script><config><param name="name" value="quorvane dev test"/>)"
           R"(<param name="song" value="data/song.wav"/>)"
           R"(<param name="screenwidth" value=")" +
           std::to_string(width) +
           R"("/>)"
           R"(<param name="screenheight" value=")" +
           std::to_string(height) +
           R"("/></config>)"
           R"(<globals><blendings><blending name="alpha" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/>)"
           R"(<blending name="add" src="SRC_ALPHA" dst="ONE"/></blendings></globals>)"
           R"(<resources><resource type="empty" id="clear"/>)" +
           resources +
           "</resources>"
           R"(<timeline><effect resource="clear" layer="0"/>)" +
           timeline + "</timeline></script>";
}

// A red plane fading in over ten seconds: the frame's red is 25.5 per second of song.
const std::string gaugeResource = R"(<resource type="colorplane" id="gauge" r="1" g="0" b="0" blending="alpha"/>)";
const std::string gaugeEffect = R"(<effect resource="gauge" start="0" length="20" fadein="10" layer="1"/>)";
// A trail of earlier frames: what it draws depends on every frame drawn before.
const std::string trailResource = R"(<resource type="motionblur" id="trail" a="0.9" blending="alpha"/>)";
const std::string trailEffect = R"(<effect resource="trail" layer="2"/>)";

// The development mode in a demo folder, on an X server of the test's own so that the
// keys and clicks sent reach no other test's window.
class DevSessionTest : public ::testing::Test {
protected:
    DevSessionTest() : displayVariable("DISPLAY", display.getName()) {}

    void SetUp() override {
        folder.writeSong("data/song.wav", 20);
        folder.writeTga("data/loader.tga", 8, 8, 40, 80, 200);
        entered = std::make_unique<DemoFolderEntered>(folder);
    }
    void TearDown() override {
        session.reset();
        entered.reset();
    }

    void start(bool panels) {
        DevOptions options;
        options.panels = panels;
        session = std::make_unique<DevSession>(options);
        frames.follow(*session);
        ASSERT_TRUE(session->start());
        session->setPresenter(frames);
        ASSERT_TRUE(session->frame());
    }

    // Draws frames until `done` holds; false when it still does not after `seconds`.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        return stepFramesUntil(*session, done, seconds);
    }
    void stepFor(double seconds) {
        stepUntil([] { return false; }, seconds);
    }
    bool timeIs(double seconds) {
        return stepUntil([&] { return session->frameTime() == seconds; });
    }

    // One line of the control channel, answered.
    std::string ask(const std::string& line) {
        ControlRequest request;
        std::string problem;
        if (!parseControlLine(line, request, problem)) return "error: " + problem;
        return session->control(request);
    }

    std::string scriptOnDisk() const {
        std::ifstream file(folder.path() + "/data/script.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    PersonInput person() const { return PersonInput(display.getName(), currentX11Window()); }

    // The frame a newly started player draws at `time`, in a window of the same size.
    FramePixels freshStartFrame(double time) {
        CDemo demo(-1, -1, testDemoOptions());
        EXPECT_EQ(demo.loadScript("data/script.xml"), 0);
        demo.startSongAt(time);
        demo.renderFrame(static_cast<float>(time));
        FramePixels pixels;
        readFrame(demo.render, pixels);
        return pixels;
    }

    PrivateDisplay display;
    ScopedEnv displayVariable;
    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    ShownPicture frames;
    std::unique_ptr<DevSession> session;
};

TEST_F(DevSessionTest, PauseHoldsPictureAndSongUntilResumed) {
    folder.writeScript(devScript(gaugeResource, gaugeEffect));
    start(false);
    ASSERT_TRUE(stepUntil([&] { return session->frameTime() > 1.0; }));
    ASSERT_TRUE(person().press("space"));
    ASSERT_TRUE(stepUntil([&] { return session->isPaused(); }));
    session->frame();
    const double held = session->frameTime();
    const FramePixels heldFrame = frames.last;
    EXPECT_NEAR(frames.corner()[0], 25.5 * held, 2) << "the picture of the held time";

    // Every frame drawn over 0.6 s, and at least six of them on a slow machine, shows the
    // held time.
    const auto heldSince = std::chrono::steady_clock::now();
    int pausedFrames = 0;
    EXPECT_TRUE(stepUntil([&] {
        ++pausedFrames;
        EXPECT_EQ(session->frameTime(), held);
        EXPECT_TRUE(frames.last.rgba == heldFrame.rgba) << "the paused picture moved";
        EXPECT_NEAR(session->demo().music.getSeconds(), held, 0.002) << "the song moved";
        return pausedFrames > 5 && std::chrono::steady_clock::now() - heldSince >= std::chrono::milliseconds(600);
    })) << pausedFrames
        << " paused frames";

    ASSERT_TRUE(person().press("space"));
    ASSERT_TRUE(stepUntil([&] { return !session->isPaused(); }));
    EXPECT_GE(session->frameTime(), held);
    // However slowly a loaded sound server takes the song on.
    EXPECT_TRUE(stepUntil([&] { return session->frameTime() > held + 0.2; })) << "it goes on";
    EXPECT_LT(session->frameTime(), held + 3.0) << "from where it stopped";
    EXPECT_EQ(drainGLErrors(), "");
}

// Every seek starts the demo afresh at its time: the trail shows only what a player
// started there shows, nothing of the frames drawn before the seek.
TEST_F(DevSessionTest, SeeksLandOnTheirTimeAndDrawAFreshStart) {
    folder.writeScript(devScript(gaugeResource + trailResource, gaugeEffect + trailEffect));
    start(false);
    ASSERT_TRUE(stepUntil([&] { return session->frameTime() > 0.5; }));
    ASSERT_TRUE(person().press("space"));
    ASSERT_TRUE(stepUntil([&] { return session->isPaused(); }));
    struct Seek {
        const char* keys;
        double lands;
    };
    for (const Seek& seek : {Seek{"Home", 0.0}, Seek{"Right", 1.0}, Seek{"shift+Right", 11.0}, Seek{"Left", 10.0},
                             Seek{"shift+Left", 0.0}, Seek{"shift+Right shift+Right Left", 19.0}}) {
        ASSERT_TRUE(person().press(seek.keys));
        EXPECT_TRUE(timeIs(seek.lands)) << seek.keys << " landed at " << session->frameTime();
    }
    ASSERT_TRUE(person().press("shift+Left Left"));
    ASSERT_TRUE(timeIs(8.0));
    stepFor(0.2);
    const FramePixels seekFrame = frames.last;
    EXPECT_NEAR(frames.corner()[0], 0.8 * 0.8 * 255 + 0.2 * 0.8 * 255, 3) << "the gauge at 8 s under its trail";
    EXPECT_EQ(drainGLErrors(), "");
    session.reset();

    EXPECT_TRUE(samePicture(freshStartFrame(8.0), seekFrame));
}

// With the panels shown or hidden (F1), the picture is the player's frame, uncovered.
TEST_F(DevSessionTest, F1HidesThePanelsAndThePictureStaysThePlayersFrame) {
    folder.writeScript(devScript(gaugeResource + trailResource, gaugeEffect + trailEffect));
    start(true);
    ASSERT_TRUE(person().press("space"));
    ASSERT_TRUE(stepUntil([&] { return session->isPaused(); }));
    ASSERT_TRUE(person().press("Home Right Right"));
    ASSERT_TRUE(timeIs(2.0));
    stepFor(0.2);
    EXPECT_TRUE(session->panelsShown());
    const FramePixels withPanels = frames.last;

    ASSERT_TRUE(person().press("F1"));
    ASSERT_TRUE(stepUntil([&] { return !session->panelsShown(); }));
    stepFor(0.2);
    const FramePixels alone = frames.last;
    EXPECT_EQ(drainGLErrors(), "");
    session.reset();

    const FramePixels player = freshStartFrame(2.0);
    EXPECT_TRUE(samePicture(player, withPanels)) << "beside the panels the picture is the player's frame";
    EXPECT_TRUE(samePicture(player, alone)) << "alone the picture is the player's frame";
}

TEST_F(DevSessionTest, LoopPlaysItsRangeAgainAndAgain) {
    folder.writeScript(devScript(gaugeResource, gaugeEffect));
    start(false);
    ASSERT_TRUE(stepUntil([&] { return session->frameTime() > 0.2; }));
    ASSERT_TRUE(person().press("bracketleft"));
    // Far enough apart that the marks make a range however late the keys arrive: each
    // arrives at the first frame after its press.
    ASSERT_TRUE(stepUntil([&] { return session->frameTime() > 1.2; }));
    ASSERT_TRUE(person().press("bracketright l"));
    ASSERT_TRUE(stepUntil([&] { return session->isLooping(); }));
    const LoopRange range = *session->loopRange();
    ASSERT_GT(range.end - range.start, 0.5);

    int wraps = 0;
    double previous = session->frameTime();
    const bool twice = stepUntil(
        [&] {
            const double now = session->frameTime();
            EXPECT_GE(now, range.start - 0.001);
            EXPECT_LT(now, range.end + 0.25);
            if (now < previous - 0.3) {
                ++wraps;
                EXPECT_NEAR(session->demo().music.getSeconds(), range.start, 0.25) << "the song loops too";
            }
            previous = now;
            return wraps == 2;
        },
        4 * (range.end - range.start) + 2);
    EXPECT_TRUE(twice) << wraps << " loops";

    ASSERT_TRUE(person().press("l"));
    ASSERT_TRUE(stepUntil([&] { return !session->isLooping(); }));
    EXPECT_TRUE(stepUntil([&] { return session->frameTime() > range.end + 0.3; })) << "looping off plays on";
}

// A save shows within a second at the same song time; a broken save keeps the last good
// picture and says what is wrong; the next good save clears it.
TEST_F(DevSessionTest, SavedScriptShowsAtTheSameSongTime) {
    const auto planeScript = [](const char* colour) {
        return devScript(R"(<resource type="colorplane" id="paint" )" + std::string(colour) + R"( blending="alpha"/>)",
                         R"(<effect resource="paint" layer="1"/>)", 640, 480);
    };
    folder.writeScript(planeScript(R"(r="1" g="0" b="0")"));
    start(true);
    ASSERT_TRUE(stepUntil([&] { return session->frameTime() > 1.0; }));
    EXPECT_TRUE(pixelNear(frames.corner(), {255, 0, 0, 255}));

    const double beforeSave = session->frameTime();
    folder.writeScript(planeScript(R"(r="0" g="1" b="0")"));
    EXPECT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {0, 255, 0, 255});
        },
        1.0))
        << describe(frames.corner());
    EXPECT_GE(session->frameTime(), beforeSave) << "the song went on, not from the start";
    EXPECT_LT(session->frameTime(), beforeSave + 2.0);
    EXPECT_TRUE(session->problems().empty());

    folder.writeScript(planeScript(R"(r="0" g="0" b="1)"));
    ASSERT_TRUE(stepUntil([&] { return !session->problems().empty(); }, 1.0));
    EXPECT_EQ(session->problems().front().text.rfind("data/script.xml:1:", 0), 0u) << session->problems().front().text;
    EXPECT_NE(session->problems().front().text.find(": error: "), std::string::npos);
    stepFor(0.3);
    EXPECT_TRUE(pixelNear(frames.corner(), {0, 255, 0, 255})) << "the last good version plays on";

    folder.writeScript(planeScript(R"(r="0" g="0" b="1")"));
    EXPECT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {0, 0, 255, 255});
        },
        1.0))
        << describe(frames.corner());
    EXPECT_TRUE(session->problems().empty());
    EXPECT_EQ(drainGLErrors(), "");
}

// A shader file is watched like the script: a save that compiles shows, a save that does
// not keeps the last good program drawing and lists the compiler's messages.
TEST_F(DevSessionTest, ShaderSavesShowAndABrokenSaveKeepsTheLastGoodProgram) {
    std::string script = devScript(R"(<resource type="shader" id="paint" src="data/paint.frag" blending="alpha"/>)",
                                   R"(<effect resource="paint" layer="1"/>)", 640, 480);
    script.insert(script.find("<config>") + 8, R"(<param name="format" value="2"/>)");
    const auto paint = [&](const char* colour) {
        folder.writeFile("data/paint.frag",
                         std::string("void mainImage(out vec4 c, in vec2 p) {\n    c = ") + colour + ";\n}\n");
    };
    paint("vec4(0.0, 1.0, 0.0, 1.0)");
    folder.writeScript(script);
    start(true);
    ASSERT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {0, 255, 0, 255});
        },
        1.0))
        << describe(frames.corner());

    paint("vec4(0.0, 0.0, 1.0, 1.0) +");
    ASSERT_TRUE(stepUntil([&] { return !session->problems().empty(); }, 2.0));
    EXPECT_EQ(session->problems().front().text.rfind("data/paint.frag:2:", 0), 0u) << session->problems().front().text;
    stepFor(0.3);
    EXPECT_TRUE(pixelNear(frames.corner(), {0, 255, 0, 255})) << "the last good program draws on";

    paint("vec4(0.0, 0.0, 1.0, 1.0)");
    EXPECT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {0, 0, 255, 255});
        },
        2.0))
        << describe(frames.corner());
    EXPECT_TRUE(session->problems().empty());
    EXPECT_EQ(drainGLErrors(), "");
}

// A script-only save loads the pictures from memory: a picture rewritten in place with its
// old size and time, which no save leaves, still shows as it was first decoded. Saving the
// picture itself reloads the demo with the new picture.
TEST_F(DevSessionTest, ScriptSaveKeepsUnchangedPicturesAndAPictureSaveReloads) {
    const auto photoScript = [](const char* red) {
        return devScript(R"(<resource type="image" id="photo" src="data/photo.tga" stretch="yes" r=")" +
                             std::string(red) + R"(" blending="alpha"/>)",
                         R"(<effect resource="photo" layer="1"/>)", 640, 480);
    };
    const std::string photo = folder.path() + "/data/photo.tga";
    folder.writeTga("data/photo.tga", 4, 4, 200, 0, 0);
    ASSERT_TRUE(setModified(photo, 1000));
    folder.writeScript(photoScript("1"));
    start(false);
    ASSERT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {200, 0, 0, 255});
        },
        1.0))
        << describe(frames.corner());

    folder.writeTga("data/photo.tga", 4, 4, 0, 0, 200);
    ASSERT_TRUE(setModified(photo, 1000));
    folder.writeScript(photoScript("0.5"));
    EXPECT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {100, 0, 0, 255});
        },
        1.0))
        << "the kept decoding under the new tint: " << describe(frames.corner());

    ASSERT_TRUE(setModified(photo, 2000));
    EXPECT_TRUE(stepUntil(
        [&] {
            return pixelNear(frames.corner(), {0, 0, 200, 255});
        },
        1.0))
        << "the saved picture: " << describe(frames.corner());
    EXPECT_EQ(drainGLErrors(), "");
}

// Clicks in the inspector's list: M mutes an effect, S solos it, a second click undoes.
TEST_F(DevSessionTest, MuteAndSoloChangeThePicture) {
    folder.writeScript(
        devScript(R"(<resource type="colorplane" id="sky" r="0" g="0" b="1" blending="alpha"/>)"
                  R"(<resource type="colorplane" id="veil" r="1" g="0" b="0" a="0.5" blending="alpha"/>)",
                  R"(<effect resource="sky" layer="1"/><effect resource="veil" layer="2"/>)", 640, 480));
    start(true);
    ASSERT_TRUE(person().press("space"));
    ASSERT_TRUE(stepUntil([&] { return session->isPaused(); }));
    stepFor(0.2);
    const Rgba purple = {128, 0, 127, 255};
    const Rgba blue = {0, 0, 255, 255};
    ASSERT_TRUE(pixelNear(frames.corner(), purple)) << describe(frames.corner());

    const auto clickOn = [&](const std::string& id, ScreenRect EffectRowPlace::*control) {
        for (const EffectRowPlace& row : session->inspector().rowPlaces()) {
            if (row.key.resourceId != id) continue;
            const ScreenRect& rect = row.*control;
            ASSERT_TRUE(person().moveTo(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2)));
            stepFor(0.1);
            ASSERT_TRUE(person().click());
            return;
        }
        FAIL() << "no row for " << id;
    };
    struct Click {
        const char* id;
        ScreenRect EffectRowPlace::*control;
        Rgba shows;
    };
    const Click clicks[] = {
        {"veil", &EffectRowPlace::mute, blue}, {"veil", &EffectRowPlace::mute, purple},
        {"sky", &EffectRowPlace::solo, blue},  {"veil", &EffectRowPlace::solo, purple},
        {"veil", &EffectRowPlace::mute, blue},
    };
    for (const Click& click : clicks) {
        clickOn(click.id, click.control);
        EXPECT_TRUE(stepUntil([&] { return pixelNear(frames.corner(), click.shows); }, 3.0))
            << click.id << " shows " << describe(frames.corner());
    }
    EXPECT_TRUE(session->isPaused());
    EXPECT_EQ(drainGLErrors(), "");
}

const std::string paintResource =
    R"(<resource type="colorplane" id="paint" r="1" g="0" b="0" a="1" blending="alpha"/>)";
const std::string paintEffect = R"(<effect resource="paint" layer="1"/>)";

// A colour set, undone and redone through the control channel: each step reaches the next
// frame on the live resource, the file goes back and forth byte for byte, and the demo is
// never loaded again.
TEST_F(DevSessionTest, AColourSetUndoneAndRedoneShowsOnTheNextFrameWithoutAReload) {
    const std::string red = devScript(paintResource, paintEffect);
    const std::string yellow = replaced(red, R"(g="0")", R"(g="1")");
    folder.writeScript(red);
    start(true);
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    ASSERT_TRUE(session->frame());
    ASSERT_TRUE(pixelNear(frames.corner(), {255, 0, 0, 255})) << describe(frames.corner());
    const int loads = session->loadsDone();
    const struct {
        const char* command;
        const char* answer;
        const std::string& script;
        Rgba shows;
    } steps[] = {
        {"set paint g 1", "ok set paint.g 0 -> 1 (data/script.xml:1)", yellow, {255, 255, 0, 255}},
        {"undo", "ok undo data/script.xml:1", red, {255, 0, 0, 255}},
        {"redo", "ok redo data/script.xml:1", yellow, {255, 255, 0, 255}},
        {"undo", "ok undo data/script.xml:1", red, {255, 0, 0, 255}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(ask(step.command), step.answer);
        EXPECT_EQ(scriptOnDisk(), step.script) << step.command;
        ASSERT_TRUE(session->frame());
        EXPECT_TRUE(pixelNear(frames.corner(), step.shows)) << step.command << ": " << describe(frames.corner());
    }
    EXPECT_EQ(session->loadsDone(), loads) << "the demo was loaded again";
    stepFor(0.5);
    EXPECT_EQ(session->reloadsShown(), 0) << "the mode's own writes started a reload";
}

// The colour editor lets go of a new colour: r, g, b and a are written as one change, the
// next frame shows it without a reload, and one undo gives all four back.
TEST_F(DevSessionTest, TheColourEditorWritesTheFourComponentsAsOneChange) {
    const std::string red = devScript(paintResource, paintEffect);
    folder.writeScript(red);
    start(true);
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    ASSERT_EQ(ask("select paint"), "ok selected paint");
    const int loads = session->loadsDone();
    session->applyEdits(colourEdits({1, 0, 0, 1}, {0, 0.5f, 1, 0.5f}, true));
    EXPECT_EQ(scriptOnDisk(), replaced(red, R"(r="1" g="0" b="0" a="1")", R"(r="0" g="0.5" b="1" a="0.5")"));
    ASSERT_TRUE(session->frame());
    EXPECT_TRUE(pixelNear(frames.corner(), {0, 64, 128, 255}, 3)) << describe(frames.corner());
    EXPECT_EQ(session->loadsDone(), loads) << "the demo was loaded again";

    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:1");
    EXPECT_EQ(scriptOnDisk(), red);
    ASSERT_TRUE(session->frame());
    EXPECT_TRUE(pixelNear(frames.corner(), {255, 0, 0, 255})) << describe(frames.corner());
    EXPECT_EQ(ask("undo"), "error: nothing to undo");
}

// A bar's start edge dragged moves its start and keeps its end: start and length are one
// change of the script, and one undo gives both back.
TEST_F(DevSessionTest, ABarsStartEdgeDraggedIsOneChangeUndoneAsOne) {
    const std::string before = devScript(gaugeResource, gaugeEffect);
    folder.writeScript(before);
    start(true);
    BarDrag drag;
    drag.key = {"gauge", 0};
    drag.part = BarPart::StartEdge;
    drag.seconds = 2;
    drag.layer = 1;
    EXPECT_EQ(session->moveEffect(drag),
              "ok moved gauge: start 0 -> 2 (data/script.xml:1), length 20 -> 18 (data/script.xml:1)");
    EXPECT_EQ(scriptOnDisk(), replaced(before, R"(start="0" length="20")", R"(start="2" length="18")"));
    EXPECT_EQ(session->demo().effects[1]->startTime, 2);
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:1; reloaded");
    EXPECT_EQ(scriptOnDisk(), before);
    EXPECT_EQ(session->demo().effects[1]->startTime, 0);
    EXPECT_EQ(ask("undo"), "error: nothing to undo");
}

}  // namespace
