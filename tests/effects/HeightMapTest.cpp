#include "DemoFolder.h"
#include "HeightMap.h"
#include "TgaFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    HeightMap map;
    map.rowLength = rowLength;
    map.rowCount = rowCount;
    for (unsigned i = 0; i < rowLength * rowCount; ++i) map.bytes.push_back(static_cast<unsigned char>(1 + i));
    return map;
}

}  // namespace

TEST(HeightMapAt, RepeatsInBothDirectionsWithCoordinatesTakenUnsigned) {
    struct Case {
        unsigned rowLength, rowCount;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {4, 4, 0, 0, 1},
        {4, 4, 3, 0, 4},
        {4, 4, 0, 3, 13},
        {4, 4, 4, 0, 1},     // one row length further is the same cell
        {4, 4, 5, 6, 10},    // (1, 2)
        {4, 4, -1, 0, 4},    // 2^32 - 1 is 3 mod 4: the last column
        {4, 4, 0, -4, 1},
        {3, 2, -1, 0, 1},    // 2^32 - 1 is 0 mod 3: the first column, not the last
        {3, 2, 2, -1, 6},    // 2^32 - 1 is 1 mod 2: the second row
    };
    for (const Case& c : cases) {
        const HeightMap map = numberedMap(c.rowLength, c.rowCount);
        EXPECT_EQ(map.at(static_cast<unsigned>(c.x), static_cast<unsigned>(c.y)), c.expected)
            << c.rowLength << "x" << c.rowCount << " at (" << c.x << ", " << c.y << ")";
    }
}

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

TEST_F(HeightMapFile, ReadsRowsWithXFastestAndIgnoresExtraBytes) {
    const std::string path = write({1, 2, 3, 4, 5, 6, 99, 98});
    HeightMap map;
    EXPECT_EQ(loadHeightMap(path, 3, 2, 6, map), HeightMapLoad::Read);
    EXPECT_EQ(map.bytes, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map.at(2, 0), 3);
    EXPECT_EQ(map.at(0, 1), 4);
}

TEST_F(HeightMapFile, ShortFileLeavesTheMissingHeightsAtZero) {
    const std::string path = write({7, 8, 9});
    HeightMap map;
    EXPECT_EQ(loadHeightMap(path, 4, 4, 16, map), HeightMapLoad::Read);
    std::vector<unsigned char> expected(16, 0);
    expected[0] = 7;
    expected[1] = 8;
    expected[2] = 9;
    EXPECT_EQ(map.bytes, expected);
}

TEST_F(HeightMapFile, MissingFileLeavesNoMapAndAReadErrorIsReported) {
    HeightMap map = numberedMap(2, 2);
    EXPECT_EQ(loadHeightMap(folder.path() + "/absent.raw", 4, 4, 16, map), HeightMapLoad::Unopened);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.at(0, 0), 0);

    // A folder opens for reading but cannot be read.
    EXPECT_EQ(loadHeightMap(folder.path(), 4, 4, 16, map), HeightMapLoad::ReadError);
    EXPECT_EQ(map.bytes, std::vector<unsigned char>(16, 0));
}
