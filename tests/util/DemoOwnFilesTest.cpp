/*
 * Checks DemoOwnFiles, built from a demo folder and a list of its files. fileClash must refuse an
 * output path that names one of the demo's files by any spelling, such as "." and ".." segments, a
 * symbolic link or a hard link, and must also refuse the demo folder and its data folder. Paths
 * beside them are allowed. fileClash and folderClash return an empty string for an allowed path
 * and an explanation otherwise.
 */
#include "DemoOwnFiles.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// However an output names one of the demo's files (another spelling, a link, a hard
// link), it is refused; a name beside them is not.
TEST(DemoOwnFiles, RefusesEveryNameOfTheDemosFilesAndFolders) {
    ScratchDir scratch;
    fs::create_directories(scratch.path("demo/data/pictures"));
    // script.xml is not in the list given to the constructor, yet the cases expect it to be
    // refused as well.
    scratch.write("demo/data/script.xml", "<script/>");
    scratch.write("demo/data/pictures/logo.tga", "picture");
    scratch.write("demo/song.wav", "song");
    fs::create_symlink(scratch.path("demo/song.wav"), scratch.path("song-link.wav"));
    // The hard link shares its file with logo.tga, so it is expected to be refused under
    // logo.tga's name even though its path differs.
    ASSERT_EQ(::link(scratch.path("demo/data/pictures/logo.tga").c_str(), scratch.path("hard.tga").c_str()), 0);
    const DemoOwnFiles demo(scratch.path("demo"),
                            {scratch.path("demo/data/pictures/logo.tga"), scratch.path("demo/song.wav")});

    struct Case {
        std::string output;
        // The refusal text is looked for as a substring of the message.
        const char* refusal;  // empty: allowed
    };
    const Case files[] = {
        {scratch.path("demo/data/script.xml"), "is the demo's own data/script.xml"},
        {scratch.path("demo/data/../data/./script.xml"), "is the demo's own data/script.xml"},
        {scratch.path("demo/data/pictures/logo.tga"), "is the demo's own data/pictures/logo.tga"},
        {scratch.path("hard.tga"), "is the demo's own data/pictures/logo.tga"},
        {scratch.path("song-link.wav"), "is the demo's own song.wav"},
        {scratch.path("demo"), "is the demo's folder"},
        {scratch.path("demo/data/"), "is the demo's data folder"},
        {scratch.path("demo/video.mp4"), ""},
        {scratch.path("demo/data/pictures/new.tga"), ""},
    };
    for (const Case& each : files) {
        const std::string clash = demo.fileClash(each.output);
        if (*each.refusal) {
            EXPECT_NE(clash.find(each.refusal), std::string::npos) << each.output << ": " << clash;
            EXPECT_NE(clash.find("never writes over a demo's own files"), std::string::npos) << clash;
        } else {
            EXPECT_EQ(clash, "") << each.output;
        }
    }
    // A folder holding a listed file and the data folder are refused as output folders; the frames
    // folder, which does not exist, is allowed.
    EXPECT_NE(demo.folderClash(scratch.path("demo/data/pictures")).find("holds the demo's own data/pictures/logo.tga"),
              std::string::npos);
    EXPECT_NE(demo.folderClash(scratch.path("demo/data")).find("is the demo's data folder"), std::string::npos);
    EXPECT_EQ(demo.folderClash(scratch.path("demo/frames")), "");
}

}  // namespace
