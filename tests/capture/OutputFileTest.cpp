/*
 * Checks OutputFile's write-then-rename rule: bytes go to a temporary file beside the target, and
 * commit decides whether that file takes the target's name. A table covers three cases: a free
 * target; a target another writer creates meanwhile, without overwrite; and the same with
 * overwrite allowed. A second test drops an OutputFile before commit. Afterwards the folder is
 * counted to show that no temporary file is left, or that exactly one is kept.
 */
#include "OutputFile.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Files in the scratch folder other than `except`.
size_t otherFiles(const ScratchDir& scratch, const std::string& except) {
    // Counts the folder's entries whose name is not except; with an empty except, every entry
    // counts.
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path(""))) {
        if (entry.path().filename() != except) ++count;
    }
    return count;
}

// The target's name holds either what was there or the complete new file, never a part;
// a complete file that cannot take the target's name is kept, not lost.
TEST(OutputFile, TargetGetsOnlyCompleteFilesAndNothingIsLost) {
    // commits is what commit must return, and targetAfter is the text the target must hold
    // afterwards.
    struct Case {
        const char* what;
        bool overwrite;
        bool appearsMeanwhile;
        bool commits;
        const char* targetAfter;
    };
    const Case cases[] = {
        {"new file", false, false, true, "new"},
        {"a file appears at the target meanwhile", false, true, false, "someone else's"},
        {"overwriting, a file appears meanwhile", true, true, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        const std::string target = scratch.path("video.mp4");
        OutputFile file(target, c.overwrite);
        ASSERT_TRUE(file.open()) << file.failure();
        EXPECT_NE(file.temporaryPath(), target);
        // The temporary file lies in the target's own folder.
        EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), fs::path(target).parent_path());
        ASSERT_TRUE(file.write("new", 3));
        EXPECT_FALSE(fs::exists(target));
        // Written between open and commit, as another writer would.
        if (c.appearsMeanwhile) scratch.write("video.mp4", "someone else's");

        EXPECT_EQ(file.commit(), c.commits) << file.failure();
        EXPECT_EQ(scratch.read("video.mp4"), c.targetAfter);
        if (c.commits) {
            EXPECT_EQ(otherFiles(scratch, "video.mp4"), 0u);
        } else {
            // Without overwrite, commit fails and the complete file stays under a dot-prefixed
            // .video.mp4.part- name, which the failure message reports.
            ASSERT_EQ(otherFiles(scratch, "video.mp4"), 1u);
            EXPECT_NE(file.failure().find("kept as " + scratch.path(".video.mp4.part-")), std::string::npos)
                << file.failure();
        }
    }
}

// Leaving scope without commit must remove the partial file, so the folder ends empty.
TEST(OutputFile, UnfinishedFileIsRemoved) {
    ScratchDir scratch;
    {
        OutputFile file(scratch.path("video.mp4"), false);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("part", 4));
    }
    EXPECT_EQ(otherFiles(scratch, ""), 0u);
}

}  // namespace
