/*
 * Tests the readers declared in RegularFile.h. readWholeFile must take a file that fits the byte
 * limit and must empty its output when the file is larger. readFilePrefix must stop at the limit
 * or at the end of the file. A missing path, the directory itself, a FIFO with no writer and
 * /dev/zero must give Missing or NotRegular from readWholeFile, readFilePrefix and openRegularFile
 * alike.
 */
#include "RegularFile.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

std::string text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(RegularFile, WholeFileWithinTheLimitIsRead) {
    ScratchDir dir;
    const std::string path = dir.write("song.wav", "RIFF1234");
    std::vector<unsigned char> bytes;
    EXPECT_EQ(readWholeFile(path, 8, bytes), FileRead::Read);
    EXPECT_EQ(text(bytes), "RIFF1234");
    // An empty file also counts as read, and the vector filled by the previous call must come back
    // empty.
    EXPECT_EQ(readWholeFile(dir.write("empty", ""), 8, bytes), FileRead::Read);
    EXPECT_TRUE(bytes.empty());
}

TEST(RegularFile, WholeFileOverTheLimitIsRefusedAndLeavesNothing) {
    ScratchDir dir;
    // The vector starts non-empty so the test can see that a refused read clears it: nine bytes
    // against a limit of eight.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_EQ(readWholeFile(dir.write("big", "123456789"), 8, bytes), FileRead::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

TEST(RegularFile, PrefixStopsAtTheLimitOrTheEnd) {
    ScratchDir dir;
    const std::string path = dir.write("map.raw", "abcdef");
    std::vector<unsigned char> bytes;
    EXPECT_EQ(readFilePrefix(path, 4, bytes), FileRead::Read);
    EXPECT_EQ(text(bytes), "abcd");
    EXPECT_EQ(readFilePrefix(path, 100, bytes), FileRead::Read);
    EXPECT_EQ(text(bytes), "abcdef");
}

TEST(RegularFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileRead expected;
    };
    const Case cases[] = {
        {dir.path("missing.tga"), FileRead::Missing},
        {dir.path(""), FileRead::NotRegular},      // the folder itself
        {dir.path("pipe"), FileRead::NotRegular},  // no writer: a plain open would block forever
        {"/dev/zero", FileRead::NotRegular},       // never ends
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        // A limit of one mebibyte is far above any size here, so each refusal must come from the
        // kind of path, not from its size.
        EXPECT_EQ(readWholeFile(c.path, 1 << 20, bytes), c.expected) << c.path;
        EXPECT_EQ(readFilePrefix(c.path, 1 << 20, bytes), c.expected) << c.path;
        // Starts as Read so the check below proves that openRegularFile wrote the status.
        FileRead status = FileRead::Read;
        EXPECT_EQ(openRegularFile(c.path, status), -1) << c.path;
        EXPECT_EQ(status, c.expected) << c.path;
        EXPECT_FALSE(fileReadReason(c.expected).empty());
    }
}

}  // namespace
