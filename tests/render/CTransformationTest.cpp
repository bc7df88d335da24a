/*
 * Tests CTransformation's builders against fixed-function OpenGL conventions. Each builder
 * multiplies onto the right of the current matrix, so the last call acts on the point first. Map
 * cases start from a fresh transformation, apply their builders and map one point with
 * CPoint::transform within 1e-4. Other tests compare whole matrices exactly: the axis rotations,
 * the three-point basis change and the quaternion overwrite of the 3 x 3 block.
 */
#include "CTransformation.h"
#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// One named case: the builder calls to apply, a point to map, and the point it should reach.
struct MapCase {
    const char* what;
    std::function<void(CTransformation&)> build;
    CPoint from;
    CPoint to;
};

}  // namespace

TEST(CTransformation, BuildersMapPointsAsTheFixedFunctionStackDoes) {
    const std::vector<MapCase> cases = {
        {"fresh is the identity", [](CTransformation&) {}, CPoint(1, 2, 3, 1), CPoint(1, 2, 3, 1)},
        {"translate ignores the offset's w", [](CTransformation& t) { t.translate(CPoint(1, 2, 3, 0)); },
         CPoint(1, 1, 1, 1), CPoint(2, 3, 4, 1)},
        {"rotation acts first, then translation",
         [](CTransformation& t) {
             // Rotation acts first: (1, 0, 0) turns to (0, 1, 0), then moves by 5 in x to (5, 1,
             // 0).
             t.translate(5, 0, 0, 1);
             t.rotateZ(90);
         },
         CPoint(1, 0, 0, 1), CPoint(5, 1, 0, 1)},
        {"translation acts first when called last",
         [](CTransformation& t) {
             // Translation acts first: (1, 0, 0) moves to (6, 0, 0), then turns to (0, 6, 0).
             t.rotateZ(90);
             t.translate(5, 0, 0, 1);
         },
         CPoint(1, 0, 0, 1), CPoint(0, 6, 0, 1)},
        {"scale keeps its centre", [](CTransformation& t) { t.scale(2, 2, 2, CPoint(1, 1, 1, 1)); }, CPoint(1, 1, 1, 1),
         CPoint(1, 1, 1, 1)},
        {"scale about a centre", [](CTransformation& t) { t.scale(2, 2, 2, CPoint(1, 1, 1, 1)); }, CPoint(2, 1, 1, 1),
         CPoint(3, 1, 1, 1)},
        {"scale per axis", [](CTransformation& t) { t.scale(2, 3, 4, CPoint(0, 0, 0, 1)); }, CPoint(1, 1, 1, 1),
         CPoint(2, 3, 4, 1)},
        {"rotateX turns y to z", [](CTransformation& t) { t.rotateX(90); }, CPoint(0, 1, 0, 1), CPoint(0, 0, 1, 1)},
        {"rotateY turns z to x", [](CTransformation& t) { t.rotateY(90); }, CPoint(0, 0, 1, 1), CPoint(1, 0, 0, 1)},
        {"rotateZ turns x to y", [](CTransformation& t) { t.rotateZ(90); }, CPoint(1, 0, 0, 1), CPoint(0, 1, 0, 1)},
        {"axis z through the origin", [](CTransformation& t) { t.rotate(90, CPoint(0, 0, 1, 1), CPoint(0, 0, 0, 1)); },
         CPoint(1, 0, 0, 1), CPoint(0, 1, 0, 1)},
        {"axis y through the origin", [](CTransformation& t) { t.rotate(90, CPoint(0, 1, 0, 1), CPoint(0, 0, 0, 1)); },
         CPoint(1, 0, 0, 1), CPoint(0, 0, -1, 1)},
        {"axis x through the origin", [](CTransformation& t) { t.rotate(90, CPoint(1, 0, 0, 1), CPoint(0, 0, 0, 1)); },
         CPoint(0, 1, 0, 1), CPoint(0, 0, 1, 1)},
        {"diagonal axis cycles the axes",
         [](CTransformation& t) { t.rotate(120, CPoint(1, 1, 1, 1), CPoint(0, 0, 0, 1)); }, CPoint(1, 0, 0, 1),
         CPoint(0, 1, 0, 1)},
        {"axis through another centre",
         [](CTransformation& t) { t.rotate(90, CPoint(0, 0, 1, 1), CPoint(1, 1, 0, 1)); }, CPoint(2, 1, 0, 1),
         CPoint(1, 2, 0, 1)},
        {"points on the axis stay", [](CTransformation& t) { t.rotate(73, CPoint(1, 2, -1, 1), CPoint(3, 0, 1, 1)); },
         CPoint(4, 2, 0, 1), CPoint(4, 2, 0, 1)},
        {"quaternion of a quarter turn about z",
         [](CTransformation& t) { t.rotateQuaternion(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)); }, CPoint(1, 0, 0, 1),
         CPoint(0, 1, 0, 1)},
        {"quaternion from a point", [](CTransformation& t) { t.rotateQuaternion(CPoint(1, 0, 0, 0)); },
         CPoint(0, 1, 0, 1), CPoint(0, -1, 0, 1)},
    };
    for (const MapCase& c : cases) {
        CTransformation t;
        c.build(t);
        // A 1e-4 tolerance absorbs the rounding of sin and cos near 90 and 120 degrees.
        EXPECT_TRUE(pointNear(c.from.transform(t), c.to, 1e-4f)) << c.what;
    }
}

TEST(CTransformation, RotationMatricesHaveTheirDocumentedRows) {
    // cos and sin of 30 degrees with pi = 3.14159.
    const float radians = 30.0f * 3.14159f / 180.0f;
    // Using the same pi approximation as the class makes the expected floats identical, which lets
    // the comparison below use a tolerance of 0.
    const float c = std::cos(radians), s = std::sin(radians);
    struct Case {
        const char* what;
        std::function<void(CTransformation&)> build;
        float rows[16];
    };
    const std::vector<Case> cases = {
        {"x", [](CTransformation& t) { t.rotateX(30); }, {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1}},
        {"y", [](CTransformation& t) { t.rotateY(30); }, {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1}},
        {"z", [](CTransformation& t) { t.rotateZ(30); }, {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Case& rotation : cases) {
        CTransformation t;
        rotation.build(t);
        EXPECT_TRUE(matrixNear(t.matrix, matrixFromRows(rotation.rows), 0)) << rotation.what;
    }
}

TEST(CTransformation, BasisChangeTakesThePointsAsRowsWithoutTheirW) {
    CTransformation t;
    t.translate(1, 2, 3, 1);
    // The three points become the rows of the 3 x 3 block, their w values 7, 8 and 9 are dropped,
    // and the earlier translation column 1, 2, 3 survives.
    t.rotate(CPoint(0, 1, 0, 7), CPoint(-1, 0, 0, 8), CPoint(0, 0, 1, 9));
    const float expected[16] = {0, 1, 0, 1, -1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    EXPECT_TRUE(matrixNear(t.matrix, matrixFromRows(expected), 0));
}

TEST(CTransformation, QuaternionOverwritesOnlyTheUpperLeftBlock) {
    CTransformation t;
    t.translate(5, 6, 7, 1);
    t.rotateZ(45);
    // Not normalised first: a scalar-only quaternion of 2 scales by 4.
    t.rotateQuaternion(0, 0, 0, 2);
    // The translation column stays, but the 45-degree rotation is replaced by the quaternion's
    // block rather than combined with it.
    const float expected[16] = {4, 0, 0, 5, 0, 4, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1};
    EXPECT_TRUE(matrixNear(t.matrix, matrixFromRows(expected), 0));
}
