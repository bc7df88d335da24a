#include "FileTimes.h"
#include "FileWatch.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Each look: the time, whether the files differ from the version tried, whether they
// moved since the look before, and whether the watcher says to load now.
struct Look {
    double now;
    bool differs;
    bool moved;
    bool load;
};

TEST(ChangeSettling, LoadsOnceTheFilesStandStillOrAfterTheLongestWait) {
    struct Case {
        const char* name;
        std::vector<Look> looks;
    };
    const Case cases[] = {
        {"NothingChanged", {{0.0, false, false, false}, {1.0, false, false, false}}},
        {"OneSave",
         {{0.00, true, true, false},
          {0.05, true, false, false},
          {0.10, true, false, true},
          {0.15, false, false, false}}},
        // A save in two steps (truncate, then write) is loaded once, after the second.
        {"SaveInTwoSteps",
         {{0.00, true, true, false}, {0.05, true, true, false}, {0.10, true, false, false}, {0.16, true, false, true}}},
        // A file written over and over is loaded anyway, within half a second.
        {"NeverStill",
         {{0.00, true, true, false},
          {0.10, true, true, false},
          {0.20, true, true, false},
          {0.30, true, true, false},
          {0.35, true, true, true}}},
        // Saved back as it was before it settled: nothing to load.
        {"UndoneBeforeItSettled", {{0.00, true, true, false}, {0.05, false, true, false}, {0.30, false, false, false}}},
        // The next change after a load waits its own settling time.
        {"TwoChanges",
         {{0.00, true, true, false},
          {0.10, true, false, true},
          {1.00, true, true, false},
          {1.05, true, false, false},
          {1.10, true, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeSettling settling;
        for (const Look& look : c.looks) {
            EXPECT_EQ(settling.look(look.differs, look.moved, look.now), look.load) << "at " << look.now;
        }
    }
}

// Saving, replacing by rename, removing and making a named file that was missing are all
// changes; the stamps taken before a load make a save during the load count.
TEST(FileWatch, SeesEveryKindOfSave) {
    ScratchDir dir;
    const std::string script = dir.write("script.xml", "<script/>");
    const std::string picture = dir.write("picture.tga", "tga");
    const std::string missing = dir.path("later.tga");
    setModified(script, 1000);
    setModified(picture, 1000);

    FileWatch watch;
    watch.watch({script, picture, missing}, {});
    EXPECT_FALSE(watch.look(0.0));
    EXPECT_TRUE(watch.changedFiles().empty());

    dir.write("script.xml", "<script></script>");
    setModified(script, 2000);
    EXPECT_FALSE(watch.look(1.0)) << "not settled yet";
    EXPECT_TRUE(watch.look(1.2));
    EXPECT_EQ(watch.changedFiles(), std::vector<std::string>{script});
    EXPECT_EQ(watch.newestChange(), int64_t(2000) * 1000000000);

    // Loaded: stamps taken before loading are the version tried.
    const FileStamps before = watch.stampsNow();
    watch.watch({script, picture, missing}, before);
    EXPECT_FALSE(watch.look(2.0));

    // An editor's save: a new file renamed over the picture.
    const std::string replacement = dir.write("picture.new", "tga");
    setModified(replacement, 1000);
    ASSERT_EQ(std::rename(replacement.c_str(), picture.c_str()), 0);
    watch.look(3.0);
    EXPECT_TRUE(watch.look(3.2)) << "same size and time, another file";

    watch.watch({script, picture, missing}, watch.stampsNow());
    dir.write("later.tga", "now here");
    watch.look(4.0);
    EXPECT_TRUE(watch.look(4.2));
    EXPECT_EQ(watch.changedFiles(), std::vector<std::string>{missing});

    // Stamps from before a load: the file saved while the demo loaded is still new.
    const FileStamps beforeLoad = watch.stampsNow();
    std::remove(script.c_str());
    watch.watch({script, picture, missing}, beforeLoad);
    watch.look(5.0);
    EXPECT_TRUE(watch.look(5.2));
    EXPECT_EQ(watch.changedFiles(), std::vector<std::string>{script});
}

}  // namespace
