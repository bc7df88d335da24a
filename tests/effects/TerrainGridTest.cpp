/*
 * Tests the terrain's grid arithmetic and its prism geometry. drawnLimit and boundDrawnCells fix
 * how far the walk goes along each side, and forEachRaisedCell visits the nonzero cells inside
 * those limits, reading the map through wrapping offsets. cellPrism turns one cell into a box,
 * prismFaces splits the box into six outward faces, and PrismQuads appends every face's corners
 * and normal to flat vertex arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "Prism.h"
#include "TerrainGrid.h"

namespace {

using Cell = std::tuple<unsigned, unsigned, int>;

// Records each visited cell as (i, j, height) in visit order, so a walk can be compared whole
// against an expected list.
std::vector<Cell> raisedCells(const HeightMap& map, unsigned limitX, unsigned limitY, int step, int offsetX,
                              int offsetY) {
    std::vector<Cell> cells;
    forEachRaisedCell(map, limitX, limitY, step, offsetX, offsetY,
                      [&](unsigned i, unsigned j, unsigned char h) { cells.emplace_back(i, j, h); });
    return cells;
}

// Heights count up from 1 row after row, so cell (i, j) of a 4-wide map holds 1 + i + 4j and no
// cell is a gap; past 255 cells the byte wraps to 0.
HeightMap filledMap(unsigned rowLength, unsigned rowCount) {
    HeightMap map;
    map.rowLength = rowLength;
    map.rowCount = rowCount;
    for (unsigned i = 0; i < rowLength * rowCount; ++i) map.bytes.push_back(static_cast<unsigned char>(1 + i));
    return map;
}

}  // namespace

// The cases show the rule: take the draw limit if it is positive, else the map's extent, then
// subtract one step. The result is 0 when the step is not positive, when the draw limit is
// negative, or when the extent is not above the step. For example, extent 5 with step 2 gives 3,
// and the walk then visits 0 and 2.
TEST(TerrainDrawnLimit, StopsOneStepShortAndGuardsDegenerateExtents) {
    struct Case {
        int drawMax;
        unsigned mapExtent;
        int step;
        unsigned expected;
    };
    const Case cases[] = {
        {0, 4, 1, 3},  {0, 64, 1, 63},
        {10, 4, 1, 9},  // a draw limit replaces the map's extent
        {0, 5, 2, 3},  {0, 0xFFFFFFFFu, 1, 0xFFFFFFFEu},
        {0, 4, 0, 0},                 // no stride
        {0, 4, -1, 0}, {0, 0, 1, 0},  // no map extent
        {0, 1, 1, 0},                 // extent equal to the step
        {0, 4, 5, 0},                 // extent below the step
        {-3, 4, 1, 0},                // negative draw limit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnLimit(c.drawMax, c.mapExtent, c.step), c.expected)
            << "drawMax " << c.drawMax << " extent " << c.mapExtent << " step " << c.step;
    }
}

TEST(TerrainDrawnCells, FieldsBeyondTheBudgetAreCutInProportionFromTheirFarEnds) {
    struct Case {
        unsigned limitX, limitY;
        int step;
        unsigned expectedX, expectedY;
    };
    // The cases imply a budget of 65536 cells. At step 1, 1000 x 1000 becomes 256 x 256, and at
    // step 2, 2000 x 2000 keeps 256 cells a side, two apart. A zero side gives zero on both.
    const Case cases[] = {
        {419, 61, 1, 419, 61},    // the sample greetings field is whole
        {256, 256, 1, 256, 256},  // exactly the budget
        {1000, 1000, 1, 256, 256},
        {2000, 2000, 2, 512, 512},      // 1000 x 1000 cells two apart
        {4000, 10, 1, 4000, 10},        // long and thin, within the budget
        {0xFFFFFFFEu, 1, 1, 65536, 1},  // the long side takes what the short one leaves
        {1, 0xFFFFFFFEu, 1, 1, 65536},  // the same across: neither side is cut to nothing
        {0xFFFFFFFEu, 0, 1, 0, 0},      // no rows: no column is walked either
        {0, 0xFFFFFFFEu, 1, 0, 0},
        {0xFFFFFFFEu, 0xFFFFFFFEu, 1, 256, 256},
        {0xFFFFFFFEu, 0xFFFFFFFEu, 0x7FFFFFFF, 0xFFFFFFFEu, 0xFFFFFFFEu},  // 2 x 2 cells
        {100, 100, 0, 100, 100},                                           // no stride: nothing is drawn anyway
    };
    for (const Case& c : cases) {
        const DrawnLimits limits = boundDrawnCells(c.limitX, c.limitY, c.step);
        EXPECT_EQ(limits.limitX, c.expectedX) << c.limitX << " x " << c.limitY << " step " << c.step;
        EXPECT_EQ(limits.limitY, c.expectedY) << c.limitX << " x " << c.limitY << " step " << c.step;
    }
}

// Limits are exclusive: drawnLimit(0, 4, 1) is 3, so i and j run from 0 to 2, with j inside i, and
// the heights follow 1 + i + 4j.
TEST(TerrainCells, FourByFourMapDrawsCellsZeroToTwoOuterLoopAlongX) {
    const HeightMap map = filledMap(4, 4);
    const std::vector<Cell> expected = {
        {0, 0, 1}, {0, 1, 5}, {0, 2, 9}, {1, 0, 2}, {1, 1, 6}, {1, 2, 10}, {2, 0, 3}, {2, 1, 7}, {2, 2, 11},
    };
    EXPECT_EQ(raisedCells(map, drawnLimit(0, 4, 1), drawnLimit(0, 4, 1), 1, 0, 0), expected);
}

// Offsets are taken modulo the map's sides, so 4, -4, -8 and 12 on a 4-wide map change nothing.
// Byte 5 is cell (1, 1), and its zero height is skipped, leaving 8 of the 9 cells.
TEST(TerrainCells, OffsetsWrapThroughTheMap) {
    HeightMap map = filledMap(4, 4);
    map.bytes[5] = 0;  // (1, 1): a gap
    const auto plain = raisedCells(map, 3, 3, 1, 0, 0);
    EXPECT_EQ(plain.size(), 8u);
    EXPECT_EQ(raisedCells(map, 3, 3, 1, 4, 0), plain);
    EXPECT_EQ(raisedCells(map, 3, 3, 1, 0, -4), plain);
    EXPECT_EQ(raisedCells(map, 3, 3, 1, -8, 12), plain);

    // Shifted by one cell each way, cell (0, 0) shows the gap.
    const auto shifted = raisedCells(map, 3, 3, 1, 1, 1);
    // Shifted by (1, 1), cell (0, 0) reads the gap and is skipped, so the walk starts at (0, 1),
    // which reads map cell (1, 2): byte 9, height 10.
    EXPECT_EQ(shifted.size(), 8u);
    EXPECT_EQ(shifted.front(), Cell(0, 1, 10));
    // One column back: the map's last column comes first.
    EXPECT_EQ(raisedCells(map, 3, 3, 1, -1, 0).front(), Cell(0, 0, 4));
}

TEST(TerrainCells, StepStridesBothLoopsAndNothingIsDrawnWithoutAMapOrAStep) {
    const HeightMap map = filledMap(5, 5);
    const std::vector<Cell> expected = {{0, 0, 1}, {0, 2, 11}, {2, 0, 3}, {2, 2, 13}};
    // On a 5-wide map at step 2 the limit is 3, so each loop visits 0 and 2, with heights 1 + i +
    // 5j.
    EXPECT_EQ(raisedCells(map, drawnLimit(0, 5, 2), drawnLimit(0, 5, 2), 2, 0, 0), expected);
    EXPECT_TRUE(raisedCells(HeightMap{}, 3, 3, 1, 0, 0).empty());
    EXPECT_TRUE(raisedCells(map, 3, 3, 0, 0, 0).empty());
}

TEST(TerrainCells, PrismTopSitsAtTheCellAndTheBottomReachesBackAndDown) {
    // From the numbers: x1 = 2 x 3, z1 = 1 x 5, y1 is the height 7, x2 = x1 + 1.5, z2 = z1 - 1.5
    // and y2 = 7 - 10, so the box extends toward +x, toward -z and down.
    const PrismBox box = cellPrism(2, 1, 7, 3.0f, 5.0f, 1.5f, 10.0f);
    EXPECT_FLOAT_EQ(box.x1, 6.0f);
    EXPECT_FLOAT_EQ(box.y1, 7.0f);
    EXPECT_FLOAT_EQ(box.z1, 5.0f);
    EXPECT_FLOAT_EQ(box.x2, 7.5f);
    EXPECT_FLOAT_EQ(box.y2, -3.0f);
    EXPECT_FLOAT_EQ(box.z2, 3.5f);
}

// Negative width or height flips the box's extents, yet every normal must stay unit length, a
// face's four corners must share its plane, and the face centre must lie on the normal's side of
// the box centre.
TEST(PrismFaces, EveryFaceIsFlatWithAUnitNormalPointingOutward) {
    const PrismBox boxes[] = {
        cellPrism(2, 1, 7, 3.0f, 5.0f, 1.0f, 10.0f), cellPrism(0, 0, 200, 1.0f, 1.0f, -2.0f, 10.0f),  // negative width
        cellPrism(4, 4, 30, 2.0f, 2.0f, 1.0f, -50.0f),                                                // negative height
    };
    for (const PrismBox& box : boxes) {
        const float centre[3] = {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, (box.z1 + box.z2) / 2};
        const auto faces = prismFaces(box);
        for (size_t f = 0; f < faces.size(); ++f) {
            const PrismFace& face = faces[f];
            const Vertex3& n = face.normal;
            EXPECT_FLOAT_EQ(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f) << "face " << f;
            float faceCentre[3] = {0, 0, 0};
            for (const Vertex3& corner : face.corners) {
                for (int k = 0; k < 3; ++k) faceCentre[k] += corner[k] / 4;
                // All corners share the coordinate the normal points along.
                const float offPlane = (corner[0] - face.corners[0][0]) * n[0] +
                                       (corner[1] - face.corners[0][1]) * n[1] +
                                       (corner[2] - face.corners[0][2]) * n[2];
                EXPECT_FLOAT_EQ(offPlane, 0.0f) << "face " << f;
            }
            const float away = (faceCentre[0] - centre[0]) * n[0] + (faceCentre[1] - centre[1]) * n[1] +
                               (faceCentre[2] - centre[2]) * n[2];
            EXPECT_GT(away, 0.0f) << "face " << f;
        }
    }
}

TEST(PrismFaces, FacesComeTopBottomThenTheSidesAtX1X2Z2Z1) {
    const PrismBox box = cellPrism(0, 0, 10, 1.0f, 1.0f, 1.0f, 10.0f);  // x 0..1, y 0..10, z -1..0
    // With x1 at the low x side and z2 at the low z side, the x1 face looks toward -x and the z2
    // face toward -z.
    const Vertex3 expectedNormals[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    const auto faces = prismFaces(box);
    for (size_t f = 0; f < faces.size(); ++f) EXPECT_EQ(faces[f].normal, expectedNormals[f]) << "face " << f;
    // The top is drawn from the cell's own corner: (x1, y1, z1), (x1, y1, z2), (x2, y1, z2), (x2, y1, z1).
    const std::array<Vertex3, 4> top = {{{0, 10, 0}, {0, 10, -1}, {1, 10, -1}, {1, 10, 0}}};
    EXPECT_EQ(faces[0].corners, top);

    // A flat prism still has unit normals.
    for (const PrismFace& face : prismFaces(cellPrism(0, 0, 10, 1.0f, 1.0f, 0.0f, 0.0f))) {
        const Vertex3& n = face.normal;
        EXPECT_FLOAT_EQ(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f);
    }
}

TEST(PrismQuads, EachPrismAddsItsFacesCornersInOrderWithTheFacesNormal) {
    const PrismBox first = cellPrism(0, 0, 10, 1.0f, 1.0f, 1.0f, 10.0f);
    const PrismBox second = cellPrism(3, 2, 40, 2.0f, 5.0f, 1.5f, 4.0f);
    PrismQuads quads;
    quads.add(first);
    quads.add(second);
    // Positions and normals are flat arrays of three floats per vertex, vertex v at 3v to 3v + 2,
    // appended prism by prism, face by face, corner by corner.
    ASSERT_EQ(quads.vertexCount(), 2 * PrismQuads::verticesPerPrism);
    ASSERT_EQ(quads.normals.size(), quads.positions.size());
    size_t vertex = 0;
    for (const PrismBox& box : {first, second}) {
        for (const PrismFace& face : prismFaces(box)) {
            for (const Vertex3& corner : face.corners) {
                for (size_t k = 0; k < 3; ++k) {
                    EXPECT_EQ(quads.positions[vertex * 3 + k], corner[k]) << "vertex " << vertex;
                    EXPECT_EQ(quads.normals[vertex * 3 + k], face.normal[k]) << "vertex " << vertex;
                }
                ++vertex;
            }
        }
    }
    quads.clear();
    EXPECT_EQ(quads.vertexCount(), 0u);
}
