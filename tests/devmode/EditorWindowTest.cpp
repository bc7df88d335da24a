/*
 * Runs a DevSession with its editor window on a private X display and drives it with synthetic
 * mouse and key input. It compares what the window shows, what the session reports and what the
 * script file holds. The fixture writes a demo folder with a 20-second song, a 200 by 150 pattern
 * image and a 120 bpm script, then enters the folder. start() builds the session, attaches the
 * ShownPicture reader and draws two frames. After each input, stepUntil draws frames until the
 * expected state holds or ten seconds pass.
 */
#include "DemoFolder.h"
#include "DevSession.h"
#include "PacedFrames.h"
#include "PersonInput.h"
#include "PrivateDisplay.h"
#include "ScopedEnv.h"
#include "ShownPicture.h"
#include "TgaFile.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture with a different colour in every pixel's neighbourhood: a shift, a flip or a
// scaling of the copy changes what is read back.
Rgba patternPixel(unsigned x, unsigned y) {
    // The channels step by 7 in x, 11 in y and 5 in x+y, so neighbouring pixels differ; for
    // example, (1,0) is (7,0,5,255).
    return {static_cast<int>(x * 7 % 256), static_cast<int>(y * 11 % 256), static_cast<int>((x + y) * 5 % 256), 255};
}

// The editor's window on an X server of the test's own.
class EditorWindowTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so display exists before its name is put into
    // DISPLAY. The variable holds for the fixture's lifetime.
    EditorWindowTest() : displayVariable("DISPLAY", display.getName()) {}

    void SetUp() override {
        // A 20-second song; the ruler test's songLength assumes this length.
        folder.writeSong("data/song.wav", 20);
        folder.writeTga("data/loader.tga", 8, 8, 40, 80, 200);
        // The pattern is the script's screen size, so the demo's frame is the pattern itself.
        ASSERT_TRUE(writeTga(folder.path() + "/data/pattern.tga", 200, 150, patternPixel));
        folder.writeScript(
            R"(<script><config><param name="name" value="editor window test"/>)"
            R"(<param name="song" value="data/song.wav"/><param name="screenwidth" value="200"/>)"
            R"(<param name="screenheight" value="150"/><param name="bpm" value="120"/></config><resources>)"
            R"(<resource type="empty" id="clear"/><resource type="image" id="pattern" src="data/pattern.tga"/>)"
            R"(</resources><timeline><effect resource="clear"/><effect resource="pattern" layer="1"/></timeline>)"
            R"(</script>)");
        entered = std::make_unique<DemoFolderEntered>(folder);
    }
    // The session is destroyed first, while the demo folder is still entered.
    void TearDown() override {
        session.reset();
        entered.reset();
    }

    // The reader follows the session before start and becomes its presenter after it. Two frames
    // are then drawn before any test looks.
    void start(bool panels) {
        DevOptions options;
        options.panels = panels;
        session = std::make_unique<DevSession>(options);
        reader.follow(*session);
        ASSERT_TRUE(session->start());
        session->setPresenter(reader);
        ASSERT_TRUE(session->frame());
        ASSERT_TRUE(session->frame());
    }

    // Draws frames until `done` holds; false when it still does not after ten seconds.
    bool stepUntil(const std::function<bool()>& done) { return stepFramesUntil(*session, done, 10); }

    // Each action gets a fresh PersonInput aimed at the window current on the private display.
    PersonInput person() const { return PersonInput(display.getName(), currentX11Window()); }

    // The frame the demo drew, at its own size: what the player shows and a capture records.
    FramePixels demoFrame() {
        FramePixels pixels;
        // Reads the demo's own render target, not the window, so it can be compared with what the
        // window showed.
        readFrame(session->demo().render, pixels);
        return pixels;
    }

    PrivateDisplay display;
    ScopedEnv displayVariable;
    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    std::unique_ptr<DevSession> session;
    ShownPicture reader;
};

TEST_F(EditorWindowTest, ThePictureBesideThePanelsIsThePlayersFramePixelForPixel) {
    start(true);
    const FramePixels frame = demoFrame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 150);
    const PixelRect& place = session->picturePlace();
    // The 200 by 150 frame must be placed unscaled, so the window must open large enough for it.
    EXPECT_EQ(place.width, 200) << "the window opens with room for the picture at its size";
    EXPECT_EQ(place.height, 150);
    EXPECT_TRUE(samePicture(reader.last, frame)) << "the picture in the window differs from the demo's frame";
}

TEST_F(EditorWindowTest, WithThePanelsHiddenThePictureIsStillWholeAndUncovered) {
    start(false);
    const FramePixels frame = demoFrame();
    EXPECT_EQ(session->picturePlace().width, 200);
    EXPECT_TRUE(samePicture(reader.last, frame));
}

TEST_F(EditorWindowTest, AClickOnTheRulerSeeksToTheBeatUnderTheMouseOrWithAltToTheTimeItself) {
    start(true);
    const ScreenRect ruler = session->timelinePanel().ruler();
    ASSERT_GT(ruler.right - ruler.left, 100) << "the ruler is drawn";
    const double songLength = 20;
    // Seconds per ruler pixel over the 20-second span, used as the tolerance off the beat.
    const double pixelTime = songLength / (ruler.right - ruler.left);
    const struct {
        const char* held;
        double place;
        bool onBeat;
    } clicks[] = {{"", 0.26, true}, {"alt", 0.4, false}, {"", 0.61, true}};
    for (const auto& click : clicks) {
        // x is truncated to a whole pixel, so the expected time is worked out from that x rather
        // than from click.place.
        const int x = static_cast<int>(ruler.left + click.place * (ruler.right - ruler.left));
        const double underMouse = timeAtRulerX(static_cast<float>(x), ruler.left, ruler.right, 0, songLength);
        // 120 beats a minute: a beat every half second.
        const double expected = click.onBeat ? std::round(underMouse * 2) / 2 : underMouse;
        ASSERT_TRUE(person().moveTo(x, static_cast<int>((ruler.top + ruler.bottom) / 2)));
        ASSERT_TRUE(person().click(1, click.held));
        // Off the beat, the time under the pointer to the width of a pixel: where the mouse went down.
        const double tolerance = click.onBeat ? 0 : pixelTime;
        EXPECT_TRUE(stepUntil([&] {
            // A ruler click is also expected to leave the session paused.
            return session->isPaused() && std::abs(session->frameTime() - expected) <= tolerance;
        })) << click.held
            << " click at " << underMouse << " s: the session shows " << session->frameTime() << " s, not " << expected
            << " s";
    }
}

TEST_F(EditorWindowTest, TheWheelZoomsAroundTheTimeUnderTheMouseAndShiftWheelPans) {
    start(true);
    const ScreenRect ruler = session->timelinePanel().ruler();
    const int x = static_cast<int>(ruler.left + 0.3f * (ruler.right - ruler.left));
    const auto timeUnderMouse = [&] {
        const TimeSpan& shown = session->timelinePanel().shown();
        return timeAtRulerX(static_cast<float>(x), ruler.left, ruler.right, shown.from, shown.to);
    };
    const double before = timeUnderMouse();
    ASSERT_TRUE(person().moveTo(x, static_cast<int>((ruler.top + ruler.bottom) / 2)));
    // X button 4 is a wheel step up; two of them must narrow the shown span below 19 of the 20
    // seconds.
    ASSERT_TRUE(person().click(4));
    ASSERT_TRUE(person().click(4));
    ASSERT_TRUE(stepUntil([&] { return session->timelinePanel().shown().seconds() < 19; })) << "no zoom";
    const TimeSpan zoomed = session->timelinePanel().shown();
    EXPECT_GT(zoomed.from, 0) << "zoomed around the mouse, not the start";
    // Zooming keeps the time under the pointer in place, to within 1e-6 s.
    EXPECT_NEAR(timeUnderMouse(), before, 1e-6) << "the time under the mouse moved";

    // Shift is held over frames, as a hand holds it.
    ASSERT_TRUE(person().hold("shift", true));
    // Two frames pass with shift down before the wheel turns.
    ASSERT_TRUE(session->frame() && session->frame());
    // Button 5 with shift held must move the span's start.
    ASSERT_TRUE(person().click(5));
    EXPECT_TRUE(stepUntil([&] { return session->timelinePanel().shown().from != zoomed.from; })) << "no pan";
    ASSERT_TRUE(person().hold("shift", false));
    const TimeSpan pannedSpan = session->timelinePanel().shown();
    // A pan moves the span without changing its length.
    EXPECT_NEAR(pannedSpan.seconds(), zoomed.seconds(), 1e-9) << "a pan keeps the zoom";
}

TEST_F(EditorWindowTest, FrameAndBeatStepsLandOnExactTimes) {
    start(true);
    ControlRequest pause;
    pause.kind = ControlRequest::Pause;
    session->control(pause);
    ControlRequest seek;
    seek.kind = ControlRequest::Seek;
    seek.seconds = 2;
    // The reply text is compared exactly, including its three decimals.
    ASSERT_EQ(session->control(seek), "ok seek 2.000 s");
    struct Step {
        const char* keys;
        double time;
    };
    // Period and comma step one frame, 1/60 s by these times, from the 2 s seek. The ctrl steps
    // start from the beat nearest 121/60 s, which is 2.0 s; one beat forward gives 2.5 s, and
    // shift makes it four beats, 4.5 s.
    const Step steps[] = {
        {"period", 121.0 / 60},
        {"period", 122.0 / 60},
        {"comma", 121.0 / 60},
        // At 120 beats a minute a beat is half a second, from the beat nearest the time shown.
        {"ctrl+Right", 2.5},
        {"ctrl+shift+Right", 4.5},
        {"ctrl+Left", 4.0},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(person().press(step.keys));
        // The times are compared with ==, so each step must land on exactly the double written in
        // the table.
        EXPECT_TRUE(stepUntil([&] { return session->isPaused() && session->frameTime() == step.time; }))
            << step.keys << ": " << session->frameTime() << " s, not " << step.time << " s";
    }
}

// A track's keys are drawn on the timeline; Delete with the mouse on one takes it out of
// the script, the rest of the file as it was.
TEST_F(EditorWindowTest, DeleteRemovesTheTrackKeyUnderTheMouse) {
    // A format 2 script with a glow track holding keys at 4 s and 8 s. The newlines let the
    // expected file be made by erasing one line.
    const std::string before =
        R"(<script><config><param name="format" value="2"/><param name="song" value="data/song.wav"/>)"
        R"(<param name="screenwidth" value="200"/><param name="screenheight" value="150"/></config>)"
        "\n<resources><resource type=\"empty\" id=\"clear\"/></resources>\n<tracks>\n<track name=\"glow\">\n"
        "<key time=\"4\" value=\"0\"/>\n<key time=\"8\" value=\"1\"/>\n</track>\n</tracks>\n"
        R"(<timeline><effect resource="clear"/></timeline></script>)";
    folder.writeScript(before);
    start(true);
    // keyPlaces are in time order, so the second is the key at 8 s.
    const std::vector<KeyPlaceShown>& keys = session->timelinePanel().trackCurves().keyPlaces();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].track, "glow");
    EXPECT_EQ(keys[1].time, 8);
    const ScreenRect key = keys[1].place;
    ASSERT_TRUE(
        person().moveTo(static_cast<int>((key.left + key.right) / 2), static_cast<int>((key.top + key.bottom) / 2)));
    // Delete acts on the key under the mouse, so the test waits until hovering is seen.
    ASSERT_TRUE(stepUntil([&] { return session->timelinePanel().trackCurves().keyUnderMouse().has_value(); }));
    ASSERT_TRUE(person().press("Delete"));
    const std::string after = [&] {
        std::string text = before;
        // The expected file drops the key element and its newline and nothing else.
        text.erase(text.find("<key time=\"8\""), std::string("<key time=\"8\" value=\"1\"/>\n").size());
        return text;
    }();
    // Once only one key is shown, the file is read in binary so that every byte is compared.
    ASSERT_TRUE(stepUntil([&] { return session->timelinePanel().trackCurves().keyPlaces().size() == 1; }));
    std::ifstream file(folder.path() + "/data/script.xml", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), after);
}

}  // namespace
