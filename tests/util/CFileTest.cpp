/*
 * Checks the binary reader CFile. It reads 1-, 2- and 4-byte values in the byte order set by
 * setSourceLittleEndian, reversing bytes exactly when the source and host orders differ. Each read
 * must return a fixed sentinel when there is no file or too few bytes remain. Successive and array
 * reads advance through the file, and Open closes whatever file was open before. Every read is
 * wrapped as a lambda returning double, so reads of different types share one table, and open
 * descriptors are counted through /proc/self/fd.
 */
#include "CFile.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Every read as a double, so one table holds them all.
using Read = std::function<double(CFile&)>;

// A double holds every char, short, 32-bit int, unsigned and float value exactly, so EXPECT_EQ on
// the widened result is exact.
const Read readChar = [](CFile& f) { return double(f.ReadChar()); };
const Read readUChar = [](CFile& f) { return double(f.ReadUChar()); };
const Read readShort = [](CFile& f) { return double(f.ReadShort()); };
const Read readUshort = [](CFile& f) { return double(f.ReadUshort()); };
const Read readInt = [](CFile& f) { return double(f.ReadInt()); };
const Read readUnsigned = [](CFile& f) { return double(f.ReadUnsigned()); };
const Read readFloat = [](CFile& f) { return double(f.ReadFloat()); };

// size is how many bytes one value takes; sentinel is what the read returns on failure. The
// sentinel is -1 for the signed reads and float, 65535 for ReadUshort, and 0 for ReadUChar and
// ReadUnsigned.
struct SentinelCase {
    const char* name;
    Read read;
    size_t size;
    double sentinel;
};

const std::vector<SentinelCase> sentinels = {
    {"ReadChar", readChar, 1, -1},        {"ReadUChar", readUChar, 1, 0}, {"ReadShort", readShort, 2, -1},
    {"ReadUshort", readUshort, 2, 65535}, {"ReadInt", readInt, 4, -1},    {"ReadUnsigned", readUnsigned, 4, 0},
    {"ReadFloat", readFloat, 4, -1.0},
};

// The directory iterator holds a descriptor of its own while counting. Every call counts the same
// way, so differences between two calls stay exact.
size_t openDescriptors() {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

}  // namespace

TEST(CFile, NewReaderStartsClosedWithTheHostOrder) {
    CFile reader;
    EXPECT_EQ(reader.file, nullptr);
    // hostLittleEndian is stored as the int 1 or 0, not as a bool.
    EXPECT_EQ(reader.hostLittleEndian, CFile::isLittleEndian() ? 1 : 0);
    EXPECT_EQ(reader.sourceLittleEndian, reader.hostLittleEndian);
    // Compares against the byte-order macro predefined by GCC and Clang.
    EXPECT_EQ(CFile::isLittleEndian(), __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

TEST(CFile, ValuesReadInTheSourceOrderWhateverTheHost) {
    struct Case {
        const char* what;
        std::string bytes;
        bool sourceLittle;
        Read read;
        double expected;
    };
    // Example: the bytes 01 02 read big-endian give 0x0102 = 258 and read little-endian give
    // 0x0201 = 513. The bytes FF FE give -2 as a signed short and 65534 as an unsigned one.
    const std::vector<Case> cases = {
        {"big-endian short", "\x01\x02", false, readShort, 0x0102},
        {"little-endian short", "\x01\x02", true, readShort, 0x0201},
        {"signed short", "\xFF\xFE", false, readShort, -2},
        {"unsigned short", "\xFF\xFE", false, readUshort, 65534},
        {"little-endian unsigned short", "\xFE\xFF", true, readUshort, 65534},
        {"big-endian float", std::string("\x3F\x80\x00\x00", 4), false, readFloat, 1.0},
        {"little-endian float", std::string("\x00\x00\x80\x3F", 4), true, readFloat, 1.0},
        {"big-endian int", "\x01\x02\x03\x04", false, readInt, 0x01020304},
        {"little-endian int reverses all four bytes", "\x04\x03\x02\x01", true, readInt, 0x01020304},
        {"negative int", "\xFF\xFF\xFF\xFE", false, readInt, -2},
        {"unsigned", "\xFE\xFF\xFF\xFF", true, readUnsigned, 4294967294.0},
        {"signed char", "\x80", false, readChar, -128},
        {"unsigned char", "\x80", true, readUChar, 128},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        // The same file name is rewritten for each case before a new reader opens it.
        const std::string path = dir.write("values.bin", c.bytes);
        CFile reader;
        // The source order is set before Open.
        reader.setSourceLittleEndian(c.sourceLittle);
        ASSERT_TRUE(reader.Open(path.c_str())) << c.what;
        EXPECT_EQ(c.read(reader), c.expected) << c.what;
    }
}

TEST(CFile, BytesAreReversedExactlyWhenTheTwoOrdersDiffer) {
    // Both orders set by hand, as on a host of the other byte order: equal orders take
    // the bytes as the processor lays them out, different orders reverse them first.
    ScratchDir dir;
    const std::string path = dir.write("word.bin", "\x01\x02\x03\x04");
    std::int32_t native;
    std::int32_t reversed;
    // Both expectations are built with memcpy, so they hold on a host of either byte order.
    std::memcpy(&native, "\x01\x02\x03\x04", 4);
    std::memcpy(&reversed, "\x04\x03\x02\x01", 4);
    for (int host : {0, 1}) {
        for (int source : {0, 1}) {
            CFile reader;
            // Setting the host order by hand exercises all four combinations on one machine.
            reader.hostLittleEndian = host;
            reader.sourceLittleEndian = source;
            ASSERT_TRUE(reader.Open(path.c_str()));
            EXPECT_EQ(reader.ReadInt(), host == source ? native : reversed) << "host " << host << " source " << source;
        }
    }
}

TEST(CFile, EveryReadGivesItsSentinelWithoutAFile) {
    CFile neverOpened;
    ScratchDir dir;
    CFile closed;
    ASSERT_TRUE(closed.Open(dir.write("data.bin", "abcdefgh").c_str()));
    closed.Close();
    CFile failedOpen;
    // A failed Open must leave file null, like the other two readers.
    EXPECT_FALSE(failedOpen.Open(dir.path("missing.bin").c_str()));
    EXPECT_EQ(failedOpen.file, nullptr);
    for (const SentinelCase& c : sentinels) {
        EXPECT_EQ(c.read(neverOpened), c.sentinel) << c.name;
        EXPECT_EQ(c.read(closed), c.sentinel) << c.name << " after Close";
        EXPECT_EQ(c.read(failedOpen), c.sentinel) << c.name << " after a failed Open";
    }
}

TEST(CFile, AValueCutShortByTheEndOfFileGivesTheSentinel) {
    ScratchDir dir;
    for (const SentinelCase& c : sentinels) {
        // One byte fewer than the value needs.
        const std::string bytes(c.size - 1, '\x01');
        CFile reader;
        ASSERT_TRUE(reader.Open(dir.write("short.bin", bytes).c_str()));
        EXPECT_EQ(c.read(reader), c.sentinel) << c.name;
    }
}

TEST(CFile, ReadsFollowOneAnotherThroughTheFile) {
    ScratchDir dir;
    CFile reader;
    reader.setSourceLittleEndian(false);
    // Trace: 7F gives 127, 00 05 gives 5, and the three bytes 00 01 00 left over are too few for
    // an int, so ReadInt gives -1.
    ASSERT_TRUE(reader.Open(dir.write("mixed.bin", std::string("\x7F\x00\x05\x00\x01\x00", 6)).c_str()));
    EXPECT_EQ(reader.ReadChar(), 127);
    EXPECT_EQ(reader.ReadShort(), 5);
    EXPECT_EQ(reader.ReadInt(), -1) << "only three bytes were left for four";
    EXPECT_EQ(reader.ReadUChar(), 0) << "the cut read consumed the rest";
}

TEST(CFile, ArrayReadsCorrectEachElement) {
    ScratchDir dir;
    CFile reader;
    reader.setSourceLittleEndian(false);
    // Only two bytes are left for the three chars, so chars[2] receives ReadChar's sentinel of -1,
    // which is also the value of the byte FF as a char.
    const std::string bytes = std::string("\x01\x02\x03\x04", 4)                    // two shorts
                              + std::string("\x00\x00\x00\x07\xFF\xFF\xFF\xFF", 8)  // two ints
                              + std::string("\x3F\x80\x00\x00\xC0\x00\x00\x00", 8)  // 1.0, -2.0
                              + std::string("\x41\xFF", 2);                         // two chars
    ASSERT_TRUE(reader.Open(dir.write("arrays.bin", bytes).c_str()));
    short shorts[2];
    int ints[2];
    float floats[2];
    char chars[3];
    reader.ReadShortArray(shorts, 2);
    reader.ReadIntArray(ints, 2);
    reader.ReadFloatArray(floats, 2);
    reader.ReadCharArray(chars, 3);
    EXPECT_EQ(shorts[0], 0x0102);
    EXPECT_EQ(shorts[1], 0x0304);
    EXPECT_EQ(ints[0], 7);
    EXPECT_EQ(ints[1], -1);
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], -2.0f);
    EXPECT_EQ(chars[0], 'A');
    EXPECT_EQ(chars[1], static_cast<char>(-1));
    EXPECT_EQ(chars[2], static_cast<char>(-1)) << "past the end the read gives its sentinel";
}

TEST(CFile, OpeningAgainClosesTheFirstFile) {
    ScratchDir dir;
    const std::string first = dir.write("first.bin", "A");
    const std::string second = dir.write("second.bin", "B");
    const size_t before = openDescriptors();
    {
        CFile reader;
        ASSERT_TRUE(reader.Open(first.c_str()));
        // One more descriptor while a file is open.
        EXPECT_EQ(openDescriptors(), before + 1);
        ASSERT_TRUE(reader.Open(second.c_str()));
        // Reopening keeps the count at one more, so Open closed the first file before opening the
        // second.
        EXPECT_EQ(openDescriptors(), before + 1) << "the first file is still open";
        EXPECT_EQ(reader.ReadChar(), 'B');
        // A failed Open also closes the current file: the count drops back and reads give the
        // sentinel.
        EXPECT_FALSE(reader.Open(dir.path("missing.bin").c_str()));
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(reader.ReadChar(), -1);
        // This file is left open for the destructor to close.
        ASSERT_TRUE(reader.Open(first.c_str()));
    }
    EXPECT_EQ(openDescriptors(), before) << "destroying the reader closes its file";
}

TEST(CFile, CloseWithoutAFileDoesNothing) {
    CFile reader;
    reader.Close();
    // A second Close on a reader with no file must do nothing.
    reader.Close();
    EXPECT_EQ(reader.file, nullptr);
}
