/*
 * Tests HeightMap, a byte per height stored row after row, and loadHeightMap, which fills one from
 * a file. at() wraps both coordinates by the map's size and returns 0 for any index past the bytes
 * it holds. Loading keeps at most the bytes the shape needs and at most HeightMap::maxBytes. It
 * accepts only regular files and leaves the map empty on every failure, reporting which one
 * through HeightMapLoad.
 */
#include "DemoFolder.h"
#include "HeightMap.h"
#include "TgaFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each test writes its bytes as map.raw in its own DemoFolder. A failed write is recorded as a
// test failure, but the path is still returned.
class HeightMapFile : public ::testing::Test {
protected:
    std::string write(const std::vector<unsigned char>& bytes) {
        const std::string path = folder.path() + "/map.raw";
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    DemoFolder folder;
};

// A map whose height at (x, y) is 1 + x + y * rowLength.
HeightMap numberedMap(unsigned rowLength, unsigned rowCount) {
    // Heights start at 1 so that a 0 can only mean a read past the bytes. The bytes wrap after
    // 255, so these tests keep the maps small.
    HeightMap map;
    map.rowLength = rowLength;
    map.rowCount = rowCount;
    for (unsigned i = 0; i < rowLength * rowCount; ++i) map.bytes.push_back(static_cast<unsigned char>(1 + i));
    return map;
}

}  // namespace

// The cell read is (x mod rowLength) + (y mod rowCount)·rowLength, plus one for the numbering. For
// example, (5, 6) on 4 x 4 becomes (1, 2), giving 1 + 1 + 8 = 10.
TEST(HeightMapAt, RepeatsInBothDirectionsWithCoordinatesTakenUnsigned) {
    struct Case {
        unsigned rowLength, rowCount;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {4, 4, 0, 0, 1},  {4, 4, 3, 0, 4},
        {4, 4, 0, 3, 13}, {4, 4, 4, 0, 1},   // one row length further is the same cell
        {4, 4, 5, 6, 10},                    // (1, 2)
        {4, 4, -1, 0, 4},                    // 2^32 - 1 is 3 mod 4: the last column
        {4, 4, 0, -4, 1}, {3, 2, -1, 0, 1},  // 2^32 - 1 is 0 mod 3: the first column, not the last
        {3, 2, 2, -1, 6},                    // 2^32 - 1 is 1 mod 2: the second row
    };
    for (const Case& c : cases) {
        const HeightMap map = numberedMap(c.rowLength, c.rowCount);
        EXPECT_EQ(map.at(static_cast<unsigned>(c.x), static_cast<unsigned>(c.y)), c.expected)
            << c.rowLength << "x" << c.rowCount << " at (" << c.x << ", " << c.y << ")";
    }
}

// With the shape widened to 65536 x 65536, cell (1, 1) is index 65537, well past the four bytes,
// so it reads 0. Cell (3, 0) is index 3 and still reads 4.
TEST(HeightMapAt, NeverReadsPastItsBytes) {
    HeightMap empty;
    EXPECT_EQ(empty.at(0, 0), 0);
    EXPECT_EQ(empty.at(7, 9), 0);

    // A shape whose size overflowed when multiplied out has fewer bytes than cells.
    HeightMap truncated = numberedMap(2, 2);
    truncated.rowLength = 65536;
    truncated.rowCount = 65536;
    EXPECT_EQ(truncated.at(1, 1), 0);
    EXPECT_EQ(truncated.at(3, 0), 4);
}

// Six bytes fill 3 x 2, so 99 and 98 are dropped. at(2, 0) = 3 and at(0, 1) = 4 show that x runs
// fastest.
TEST_F(HeightMapFile, ReadsRowsWithXFastestAndIgnoresExtraBytes) {
    const std::string path = write({1, 2, 3, 4, 5, 6, 99, 98});
    HeightMap map;
    EXPECT_EQ(loadHeightMap(path, 3, 2, map), HeightMapLoad::Read);
    EXPECT_EQ(map.bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map.at(2, 0), 3);
    EXPECT_EQ(map.at(0, 1), 4);
}

// A short file still counts as Read and is neither padded nor refused. This holds even for shapes
// whose size overflows when multiplied out.
TEST_F(HeightMapFile, ShortFileHoldsOnlyItsBytesAndTheMissingHeightsReadZero) {
    const std::string path = write({7, 8, 9});
    const struct { unsigned rowLength, rowCount; } shapes[] = {{4, 4}, {65535, 65535}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto& shape : shapes) {
        HeightMap map;
        EXPECT_EQ(loadHeightMap(path, shape.rowLength, shape.rowCount, map), HeightMapLoad::Read);
        EXPECT_EQ(map.bytes, (std::vector<unsigned char>{7, 8, 9})) << shape.rowLength;
        EXPECT_EQ(map.at(2, 0), 9);
        EXPECT_EQ(map.at(3, 0), 0);
        EXPECT_EQ(map.at(0, 1), 0);
    }
}

// The file is read only up to maxBytes.
TEST_F(HeightMapFile, FileLongerThanAnyMapIsReadOnlyAsFarAsTheLargestMap) {
    const std::string path = write({5});
    std::filesystem::resize_file(path, 2 * HeightMap::maxBytes);  // sparse: costs no disk
    HeightMap map;
    EXPECT_EQ(loadHeightMap(path, 65535, 65535, map), HeightMapLoad::Read);
    EXPECT_EQ(map.bytes.size(), HeightMap::maxBytes);
}

// mkfifo makes a named pipe. A missing path reports Unopened, while a directory, the pipe and
// /dev/zero report NotRegular. Each map starts filled so the test can show that failure empties
// it.
TEST_F(HeightMapFile, OnlyARegularFileIsReadAndNothingElseLeavesAMap) {
    const std::string pipe = folder.path() + "/pipe.raw";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        HeightMapLoad expected;
    } cases[] = {
        {folder.path() + "/absent.raw", HeightMapLoad::Unopened},
        {folder.path(), HeightMapLoad::NotRegular},
        {pipe, HeightMapLoad::NotRegular},         // no writer: reading would block for ever
        {"/dev/zero", HeightMapLoad::NotRegular},  // reading would never end
    };
    for (const auto& c : cases) {
        HeightMap map = numberedMap(2, 2);
        EXPECT_EQ(loadHeightMap(c.path, 4, 4, map), c.expected) << c.path;
        EXPECT_TRUE(map.empty()) << c.path;
        EXPECT_EQ(map.at(0, 0), 0) << c.path;
    }
}
