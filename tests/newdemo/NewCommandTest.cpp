// `quorvane new` as a maker uses it: the folder it makes checks clean and plays, and what
// it cannot do leaves nothing behind.
#include "PlayerProcess.h"
#include "ScratchDir.h"
#include "SongWriter.h"
#include "StarterDemo.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

PlayerRun quorvane(const std::vector<std::string>& arguments) {
    PlayerProcess::Launch launch;
    launch.arguments = arguments;
    return runPlayer(launch, std::chrono::seconds(120));
}

}  // namespace

TEST(NewDemo, MakesAFolderThatChecksCleanAndCapturesItsTitle) {
    ScratchDir scratch;
    const std::string demo = scratch.path("my-first-demo");
    const PlayerRun made = quorvane({"new", demo});
    ASSERT_EQ(made.status, 0) << made.output;
    for (const char* file : {"data/script.xml", "data/song.ogg", "data/loader.tga", "data/title.tga"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(demo) / file)) << file;

    const PlayerRun checked = quorvane({"check", demo, "--strict"});
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("0 errors, 0 warnings"), std::string::npos) << checked.output;

    // A frame in the middle of the song, where the title stands over the glow.
    const PlayerRun captured =
        quorvane({"capture", demo, "--png", scratch.path("frames"), "--fps", "1", "--from", "12", "--to", "13"});
    ASSERT_EQ(captured.status, 0) << captured.output;
    EXPECT_TRUE(fs::is_regular_file(scratch.path("frames/frame_000000.png")));
}

TEST(NewDemo, TakesTheMakersSongAndSize) {
    ScratchDir scratch;
    const std::string song = scratch.path("tune.wav");
    ASSERT_TRUE(writeToneSong(song, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 10.0}));
    const std::string demo = scratch.path("sized");
    const PlayerRun made = quorvane({"new", demo, "--song", song, "--size", "800x600"});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_TRUE(fs::is_regular_file(fs::path(demo) / "data/song.wav"));
    const std::string script = scratch.read("sized/data/script.xml");
    EXPECT_NE(script.find("value=\"data/song.wav\""), std::string::npos);
    EXPECT_NE(script.find("name=\"screenwidth\" value=\"800\""), std::string::npos);
    EXPECT_NE(script.find("name=\"screenheight\" value=\"600\""), std::string::npos);
    // The tempo of someone else's song is not known: no beat-based values.
    EXPECT_EQ(script.find("name=\"bpm\""), std::string::npos);
    // The timeline spans the song: the last fade to black ends at 10 s.
    EXPECT_NE(script.find("start=\"8\" length=\"2\" fadein=\"2\""), std::string::npos) << script;
    const PlayerRun checked = quorvane({"check", demo, "--strict"});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST(NewDemo, RefusesWhatItCannotMakeAndLeavesNothingBehind) {
    ScratchDir scratch;
    fs::create_directories(scratch.path("occupied"));
    scratch.write("occupied/notes.txt", "mine");
    scratch.write("a-file", "mine");
    scratch.write("not-a-song.ogg", "this is text");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
        std::string leftAlone;  // must not exist afterwards (empty: nothing to look at)
    };
    const std::vector<Case> cases = {
        {{"new", scratch.path("occupied")}, "is not empty", ""},
        {{"new", scratch.path("a-file")}, "is not a folder", ""},
        {{"new", scratch.path("fresh1"), "--song", scratch.path("missing.ogg")},
         "cannot read the song",
         scratch.path("fresh1")},
        {{"new", scratch.path("fresh2"), "--song", scratch.path("not-a-song.ogg")},
         "not a song the player can play",
         scratch.path("fresh2")},
        {{"new", scratch.path("fresh3"), "--song", "/dev/zero"}, "not a regular file", scratch.path("fresh3")},
        {{"new", scratch.path("fresh4"), "--size", "0x480"}, "--size", scratch.path("fresh4")},
    };
    for (const Case& refused : cases) {
        const PlayerRun run = quorvane(refused.arguments);
        EXPECT_NE(run.status, 0) << refused.arguments[1];
        EXPECT_NE(run.output.find(refused.said), std::string::npos) << run.output;
        if (!refused.leftAlone.empty()) {
            EXPECT_FALSE(fs::exists(refused.leftAlone)) << refused.leftAlone;
        }
    }
    EXPECT_EQ(scratch.read("occupied/notes.txt"), "mine");
    EXPECT_EQ(scratch.read("a-file"), "mine");
}

TEST(StarterScript, NamesAreEscapedAndShortSongsKeepTheirFadesInside) {
    StarterDemoPlan plan;
    plan.name = "R&D <demo> -- \"one\"";
    plan.songFile = "data/song.ogg";
    plan.songSeconds = 2;
    const std::string script = starterScript(plan);
    EXPECT_NE(script.find("value=\"R&amp;D &lt;demo&gt; -- &quot;one&quot;\""), std::string::npos) << script;
    // "--" would end the comment that names the demo.
    EXPECT_NE(script.find("  R&D <demo> - - \"one\": a new quorvane demo"), std::string::npos) << script;
    // Fades of half a second each at both ends of a two-second song.
    EXPECT_NE(script.find("start=\"0\" length=\"0.5\" fadeout=\"0.5\""), std::string::npos) << script;
    EXPECT_NE(script.find("start=\"1.5\" length=\"0.5\" fadein=\"0.5\""), std::string::npos) << script;
}
