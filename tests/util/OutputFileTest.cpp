/*
 * Checks OutputFile. For a regular target, bytes go to a separate file in the target's folder, and
 * commit places them under the target's name. If a file appears at the target meanwhile and
 * overwriting is off, commit fails and the finished file is kept, named in failure(). An
 * uncommitted file is removed when the object is destroyed. Devices and pipes with a reader are
 * written in place as streams. An unread pipe, a socket, a dangling link without overwrite and an
 * empty name are refused with a reason, and a full device fails the write with the system's
 * reason.
 */
#include "OutputFile.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Files in the scratch folder other than `except`.
size_t otherFiles(const ScratchDir& scratch, const std::string& except) {
    size_t count = 0;
    // Counts entries of any kind. An empty except matches no file name, so every entry is counted.
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path(""))) {
        if (entry.path().filename() != except) ++count;
    }
    return count;
}

// The target's name holds either what was there or the complete new file, never a part;
// a complete file that cannot take the target's name is kept, not lost.
TEST(OutputFile, TargetGetsOnlyCompleteFilesAndNothingIsLost) {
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
        EXPECT_NE(file.writingPath(), target);
        EXPECT_EQ(fs::path(file.writingPath()).parent_path(), fs::path(target).parent_path());
        ASSERT_TRUE(file.write("new", 3));
        // Nothing exists under the target's name before commit.
        EXPECT_FALSE(fs::exists(target));
        // Simulates another writer creating the target between the write and the commit.
        if (c.appearsMeanwhile) scratch.write("video.mp4", "someone else's");

        EXPECT_EQ(file.commit(), c.commits) << file.failure();
        EXPECT_EQ(scratch.read("video.mp4"), c.targetAfter);
        if (c.commits) {
            EXPECT_EQ(otherFiles(scratch, "video.mp4"), 0u);
        } else {
            // On a refused commit exactly one other file remains: the kept part file named in the
            // failure text.
            ASSERT_EQ(otherFiles(scratch, "video.mp4"), 1u);
            EXPECT_NE(file.failure().find("kept as " + scratch.path(".video.mp4.part-")), std::string::npos)
                << file.failure();
        }
    }
}

TEST(OutputFile, UnfinishedFileIsRemoved) {
    ScratchDir scratch;
    {
        OutputFile file(scratch.path("video.mp4"), false);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("part", 4));
    }
    EXPECT_EQ(otherFiles(scratch, ""), 0u);
}

// A device or a named pipe is written in place as a stream, never replaced by a file; what
// cannot be written that way, or would be lost, is refused with what it is.
TEST(OutputFile, DevicesAndPipesAreStreamsAndOtherKindsAreRefused) {
    ScratchDir scratch;
    ASSERT_EQ(::mkfifo(scratch.path("unread").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(scratch.path("read").c_str(), 0600), 0);
    // Opening the read end with O_NONBLOCK returns at once without a writer. It leaves "read" with
    // a reader and "unread" with none.
    const int reader = ::open(scratch.path("read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the buffer keeps the zero terminator from the zeroed struct. bind
    // then creates the socket file at that path.
    std::strncpy(address.sun_path, scratch.path("socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The link points at "gone", which is never created.
    fs::create_symlink(scratch.path("gone"), scratch.path("dangling"));

    struct Case {
        std::string target;
        bool overwrite;
        bool opens;
        bool stream;
        std::string said;
    };
    const Case cases[] = {
        {"/dev/null", false, true, true, ""},
        {scratch.path("read"), false, true, true, ""},
        {scratch.path("unread"), true, false, false, "is a named pipe that nothing reads"},
        {scratch.path("socket"), true, false, false, "is a socket"},
        {scratch.path("dangling"), false, false, false, "is a symbolic link to the missing " + scratch.path("gone")},
        {scratch.path("dangling"), true, true, false, ""},
        {"", true, false, false, "an empty name names no file"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.target);
        OutputFile file(each.target, each.overwrite);
        ASSERT_EQ(file.open(), each.opens) << file.failure();
        // An empty expected text is found at position 0, so the cases that open pass this check.
        EXPECT_NE(file.failure().find(each.said), std::string::npos) << file.failure();
        if (!each.opens) continue;
        EXPECT_EQ(file.isStream(), each.stream);
        ASSERT_TRUE(file.write("bytes", 5)) << file.failure();
        ASSERT_TRUE(file.commit()) << file.failure();
    }
    char received[16] = {};
    // The five bytes written to the "read" pipe reach its reader.
    EXPECT_EQ(::read(reader, received, sizeof received), 5);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_fifo(scratch.path("read")));
    EXPECT_EQ(scratch.read("dangling"), "bytes");
    EXPECT_FALSE(fs::is_symlink(scratch.path("dangling")));
    ::close(reader);
    ::close(listener);
}

// A full device is a write that fails, with its reason.
TEST(OutputFile, AFullDeviceFailsTheWrite) {
    // Writes to /dev/full fail because the device reports it has no space left.
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutputFile file("/dev/full", false);
    ASSERT_TRUE(file.open()) << file.failure();
    EXPECT_FALSE(file.write("bytes", 5));
    EXPECT_NE(file.failure().find("No space left on device"), std::string::npos) << file.failure();
}

}  // namespace
