#include "DemoFolder.h"
#include "GLContext.h"
#include "PersonInput.h"
#include "PlayerProcess.h"
#include "PrivateDisplay.h"
#include "ScratchDir.h"
#include "StbImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The script as a person wrote it: a declaration, comments, its own indentation.
const std::string scriptBefore =
    "<?xml version=\"1.0\"?>\n"
    "<script>\n"
    "  <config>\n"
    "    <param name=\"name\" value=\"quorvane dev control test\"/>\n"
    "    <param name=\"song\" value=\"data/song.wav\"/>\n"
    "    <param name=\"screenwidth\" value=\"160\"/>\n"
    "    <param name=\"screenheight\" value=\"120\"/>\n"
    "  </config>\n"
    "  <globals><blendings><blending name=\"alpha\" src=\"SRC_ALPHA\" "
    "dst=\"ONE_MINUS_SRC_ALPHA\"/></blendings></globals>\n"
    "  <resources>\n"
    "    <resource type=\"empty\" id=\"clear\"/>\n"
    "    <!-- the picture, under a red veil -->\n"
    "    <resource type=\"image\" id=\"pic\" src=\"data/green.tga\" stretch=\"yes\"/>\n"
    "    <resource type=\"colorplane\" id=\"veil\" r=\"1\" g=\"0\" b=\"0\" blending=\"alpha\"/>\n"
    "  </resources>\n"
    "  <timeline>\n"
    "    <effect resource=\"clear\" layer=\"0\"/>\n"
    "    <effect resource=\"pic\" layer=\"1\" length=\"100\"/>\n"
    "    <effect resource=\"veil\" layer=\"2\" length=\"100\">\n"
    "      <param name=\"a\" value=\"0\"/>\n"
    "    </effect>\n"
    "  </timeline>\n"
    "</script>\n";

// `quorvane dev` on its own X server, driven through a control file that grows.
class DevControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        launch(30);
        ASSERT_TRUE(waitFor([&] { return playing(); })) << process->output();
    }

    // The demo folder with a song of `songSeconds`, and `quorvane dev` started on it.
    void launch(double songSeconds) {
        folder.writeSong("data/song.wav", songSeconds);
        folder.writeTga("data/loader.tga", 8, 8, 40, 80, 200);
        folder.writeTga("data/green.tga", 8, 8, 0, 255, 0);
        folder.writeTga("data/blue.tga", 8, 8, 0, 0, 255);
        folder.writeScript(firstScript());
        controlPath = scratch.write("control", "");
        PlayerProcess::Launch launch;
        launch.arguments = {"dev", folder.path(), "--control", controlPath, "--start", "1"};
        launch.setVariables = {{"DISPLAY", display.getName()}};
        process = std::make_unique<PlayerProcess>(launch);
    }

    // The first load is over and the song plays.
    bool playing() const { return process->output().find("dev: playing") != std::string::npos; }

    virtual std::string firstScript() const { return scriptBefore; }

    bool waitFor(const std::function<bool()>& done) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The answer lines ("ok ..." and "error: ...") so far.
    std::vector<std::string> answers() const {
        std::vector<std::string> found;
        for (const std::string& line : process->outputLines()) {
            if (line.rfind("ok ", 0) == 0 || line.rfind("error: ", 0) == 0) found.push_back(line);
        }
        return found;
    }

    // Appends the command to the control file and waits for its answer.
    std::string ask(const std::string& command) {
        const size_t answered = answers().size();
        std::ofstream(controlPath, std::ios::app) << command << "\n";
        if (!waitFor([&] { return answers().size() > answered; })) return "(no answer to " + command + ")";
        return answers()[answered];
    }

    std::string script() const {
        std::ifstream file(folder.path() + "/data/script.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The middle pixel of a screenshot taken now.
    Rgba shownColour(const std::string& name) {
        const std::string answer = ask("screenshot " + name);
        EXPECT_EQ(answer, "ok screenshot " + name + " 160x120");
        std::ifstream file(folder.path() + "/" + name, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        int width = 0, height = 0, channels = 0;
        std::vector<unsigned char> pixels;
        if (!stbDecodePicture(bytes.data(), static_cast<int>(bytes.size()), width, height, channels, pixels)) {
            ADD_FAILURE() << "no picture in " << name;
            return {};
        }
        const size_t at = (static_cast<size_t>(height / 2) * width + width / 2) * channels;
        return {pixels[at], pixels[at + 1], pixels[at + 2], 255};
    }

    std::string outputAfter(size_t from) const { return process->output().substr(from); }

    DemoFolder folder;
    ScratchDir scratch;
    PrivateDisplay display;
    std::string controlPath;
    std::unique_ptr<PlayerProcess> process;
};

// A value read every frame reaches the next frame without a reload; one read at load
// reloads; both are written into the script, and undo gives back file and picture.
TEST_F(DevControlTest, SetValuesShowAtOnceAreKeptInTheScriptAndUndoGivesThemBack) {
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    ASSERT_EQ(ask("seek 1"), "ok seek 1.000 s");
    EXPECT_TRUE(pixelNear(shownColour("green.png"), {0, 255, 0, 255}, 3));

    const size_t beforeSet = process->output().size();
    EXPECT_EQ(ask("set veil a 0.5"), "ok set veil.a 0 -> 0.5 (data/script.xml:20)");
    const std::string halfVeil = replaced(scriptBefore, "name=\"a\" value=\"0\"", "name=\"a\" value=\"0.5\"");
    EXPECT_EQ(script(), halfVeil);
    EXPECT_TRUE(pixelNear(shownColour("veiled.png"), {128, 128, 0, 255}, 3));
    EXPECT_NE(outputAfter(beforeSet).find("dev: set veil.a 0 -> 0.5 (data/script.xml:20)"), std::string::npos);

    EXPECT_EQ(ask("set pic src data/blue.tga"),
              "ok set pic.src data/green.tga -> data/blue.tga (data/script.xml:13); reloaded");
    const std::string blueUnderVeil = replaced(halfVeil, "data/green.tga", "data/blue.tga");
    EXPECT_EQ(script(), blueUnderVeil);
    EXPECT_TRUE(pixelNear(shownColour("blue.png"), {128, 0, 128, 255}, 3));

    EXPECT_EQ(ask("set veil g 1"), "ok set veil.g 0 -> 1 (data/script.xml:14)");
    EXPECT_EQ(script(), replaced(blueUnderVeil, "g=\"0\"", "g=\"1\""));
    // Undo and redo do what the set did: a value read every frame is set live, one read at
    // load loads the demo again.
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:14");
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:13; reloaded");
    EXPECT_EQ(script(), halfVeil);
    EXPECT_EQ(ask("redo"), "ok redo data/script.xml:13; reloaded");
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:13; reloaded");
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:20");
    EXPECT_EQ(script(), scriptBefore);
    EXPECT_TRUE(pixelNear(shownColour("green-again.png"), {0, 255, 0, 255}, 3));
    EXPECT_EQ(ask("undo"), "error: nothing to undo");

    // The mode's own writes are no saves to reload.
    EXPECT_EQ(outputAfter(beforeSet).find("dev: reloaded in"), std::string::npos) << outputAfter(beforeSet);
    EXPECT_EQ(ask("quit"), "ok quit");
    EXPECT_EQ(process->waitForExit(std::chrono::seconds(30)), 0) << process->output();
}

TEST_F(DevControlTest, TransportLandsOnExactTimesAndBadCommandsAreAnswered) {
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    EXPECT_EQ(ask("seek 2.5"), "ok seek 2.500 s");
    EXPECT_EQ(ask("step 3"), "ok at 2.550 s");
    EXPECT_EQ(ask("step -6"), "ok at 2.450 s");
    EXPECT_EQ(ask("play"), "ok playing");
    EXPECT_EQ(ask("select veil"), "ok selected veil");
    EXPECT_EQ(ask("select veil#2"), "error: the timeline plays no effect veil#2");
    EXPECT_EQ(ask("set veil speed 2"), "error: a resource of type \"colorplane\" has no parameter \"speed\"");
    EXPECT_EQ(ask("jump 3"),
              "error: unknown command \"jump\" (seek, pause, play, step, select, set, key, unkey, undo, redo, "
              "screenshot, quit)");
    EXPECT_EQ(ask("screenshot data/script.xml"), "error: a screenshot is a .png file, not \"data/script.xml\"");
    folder.writeFile("taken.png", "mine");
    EXPECT_EQ(ask("screenshot taken.png"), "error: taken.png: exists: not written over");
    EXPECT_EQ(script(), scriptBefore);
    EXPECT_EQ(ask("quit"), "ok quit");
    EXPECT_EQ(process->waitForExit(std::chrono::seconds(30)), 0) << process->output();
}

// A misspelt resource id drops its effect: said once, as soon as the script that has it
// loads, and listed among the problems at its line and column until a save mends it.
TEST_F(DevControlTest, AnEffectOfAMisspeltResourceIsSaidAtOnce) {
    const std::string misspelt = replaced(scriptBefore, "<effect resource=\"pic\"", "<effect resource=\"pix\"");
    folder.writeScript(misspelt);
    EXPECT_TRUE(waitFor([&] {
        return process->output().find(
                   "dev: data/script.xml:18:13: error: no resource has the id \"pix\": the player "
                   "drops this effect (did you mean \"pic\"?)") != std::string::npos;
    })) << process->output();
    EXPECT_EQ(process->output().find("warning: no resource \"pix\""), std::string::npos) << process->output();
    folder.writeScript(scriptBefore);
    EXPECT_TRUE(waitFor([&] {
        return process->output().find("dev: data/script.xml: no problems left") != std::string::npos;
    })) << process->output();
    EXPECT_EQ(ask("quit"), "ok quit");
}

// A save made while the demo first loads: the stamps taken before the files were read
// see it as a change, and it is loaded once the first load is over.
class DevStartUpSaveTest : public DevControlTest {
protected:
    void SetUp() override {
        // A song long enough that its analysis keeps the first load going past the save.
        launch(240);
        // The window takes the script's name: the script has been read, the song not yet.
        ASSERT_TRUE(waitFor([&] { return windowNamed(display.getName(), "quorvane dev control test") != 0; }))
            << process->output();
        savedWhileLoading = !playing();
        folder.writeScript(replaced(scriptBefore, "name=\"a\" value=\"0\"", "name=\"a\" value=\"1\""));
        ASSERT_TRUE(waitFor([&] { return playing(); })) << process->output();
    }

    bool savedWhileLoading = false;
};

TEST_F(DevStartUpSaveTest, ASaveDuringStartUpIsReloaded) {
    ASSERT_TRUE(savedWhileLoading) << "the first load was over before the save: " << process->output();
    EXPECT_TRUE(waitFor([&] { return process->output().find("dev: reloaded in") != std::string::npos; }))
        << process->output();
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    EXPECT_TRUE(pixelNear(shownColour("veiled.png"), {255, 0, 0, 255}, 3)) << "the saved veil covers the picture";
    EXPECT_EQ(ask("quit"), "ok quit");
}

// The veil's alpha follows the track "glow" in a format-2 script.
const std::string trackedScript =
    "<script>\n"
    "  <config>\n"
    "    <param name=\"format\" value=\"2\"/>\n"
    "    <param name=\"song\" value=\"data/song.wav\"/>\n"
    "    <param name=\"screenwidth\" value=\"160\"/>\n"
    "    <param name=\"screenheight\" value=\"120\"/>\n"
    "  </config>\n"
    "  <globals><blendings><blending name=\"alpha\" src=\"SRC_ALPHA\" "
    "dst=\"ONE_MINUS_SRC_ALPHA\"/></blendings></globals>\n"
    "  <resources>\n"
    "    <resource type=\"image\" id=\"pic\" src=\"data/green.tga\" stretch=\"yes\"/>\n"
    "    <resource type=\"colorplane\" id=\"veil\" r=\"1\" g=\"0\" b=\"0\" blending=\"alpha\"/>\n"
    "  </resources>\n"
    "  <tracks>\n"
    "    <track name=\"glow\">\n"
    "      <key time=\"0\" value=\"0\"/>\n"
    "    </track>\n"
    "  </tracks>\n"
    "  <timeline>\n"
    "    <effect resource=\"pic\" layer=\"1\" length=\"100\"/>\n"
    "    <effect resource=\"veil\" layer=\"2\" length=\"100\">\n"
    "      <param name=\"a\" value=\"0\" modifier=\"glow\"/>\n"
    "    </effect>\n"
    "  </timeline>\n"
    "</script>\n";

class DevKeyControlTest : public DevControlTest {
protected:
    std::string firstScript() const override { return trackedScript; }
};

// Keys set and removed through the channel are written into the track, and the picture
// follows the new curve; undo gives back file and picture.
TEST_F(DevKeyControlTest, KeysAreWrittenIntoTheTrackAndThePictureFollowsThem) {
    ASSERT_EQ(ask("pause").rfind("ok paused at ", 0), 0u);
    ASSERT_EQ(ask("seek 1"), "ok seek 1.000 s");
    EXPECT_TRUE(pixelNear(shownColour("green.png"), {0, 255, 0, 255}, 3));

    const size_t beforeKey = process->output().size();
    EXPECT_EQ(ask("key glow 1 0.5"), "ok key glow 1 = 0.5 (data/script.xml:16)");
    const std::string halfAtOne = replaced(trackedScript, "value=\"0\"/>\n    </track>",
                                           "value=\"0\"/>\n      <key time=\"1\" value=\"0.5\"/>\n    </track>");
    EXPECT_EQ(script(), halfAtOne);
    EXPECT_TRUE(pixelNear(shownColour("veiled.png"), {128, 128, 0, 255}, 3));
    EXPECT_NE(outputAfter(beforeKey).find("dev: key glow 1 = 0.5 (data/script.xml:16)"), std::string::npos);

    // Halfway from the key at 1 s to one at 3 s, moving on linearly.
    EXPECT_EQ(ask("key glow 3 1 linear"), "ok key glow 3 = 1 linear (data/script.xml:17)");
    ASSERT_EQ(ask("seek 2"), "ok seek 2.000 s");
    EXPECT_TRUE(pixelNear(shownColour("three-quarters.png"), {191, 64, 0, 255}, 3));

    EXPECT_EQ(ask("unkey glow 3"), "ok unkey glow 3 (data/script.xml:17)");
    EXPECT_EQ(script(), halfAtOne);
    EXPECT_EQ(ask("unkey glow 3"), "error: the track \"glow\" has no key at 3 s");
    EXPECT_EQ(ask("key 2glow 1 1"),
              "error: \"2glow\" is not a name a modifier can read (letters, digits and _, not first a digit)");
    // An undone key names the line its element is put back on, or the one it was added after.
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:17; reloaded");
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:16; reloaded");
    EXPECT_EQ(ask("undo"), "ok undo data/script.xml:15; reloaded");
    EXPECT_EQ(script(), trackedScript);
    EXPECT_TRUE(pixelNear(shownColour("green-again.png"), {0, 255, 0, 255}, 3));
    EXPECT_EQ(ask("quit"), "ok quit");
    EXPECT_EQ(process->waitForExit(std::chrono::seconds(30)), 0) << process->output();
}

// Format 1 has no tracks: a key there is refused and the script is kept.
TEST_F(DevControlTest, AKeyInAFormatOneScriptIsRefused) {
    EXPECT_EQ(ask("key glow 1 0.5"),
              "error: tracks are read in format 2 scripts only (give the config <param name=\"format\" value=\"2\"/>)");
    EXPECT_EQ(script(), scriptBefore);
    EXPECT_EQ(ask("quit"), "ok quit");
}

}  // namespace
