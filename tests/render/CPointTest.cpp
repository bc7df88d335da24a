/*
 * Tests CPoint, a four-component point that carries a normalized flag. The tests cover
 * construction, arithmetic that builds new points, dot and cross products, normalisation in place,
 * the division by w done by homogeneus, longitude and latitude in degrees, products with a CMatrix
 * on either side, transformation by a CTransformation, indexing and printed output. The flag is
 * checked on its own because some operations keep it and others clear it.
 */
#include "CMatrix.h"
#include "CPoint.h"
#include "CTransformation.h"
#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

TEST(CPoint, ConstructionClearsTheFlagAndDefaultIsTheNeutralPoint) {
    const CPoint p(1, 2, 3, 4);
    EXPECT_TRUE(pointNear(p, CPoint(1, 2, 3, 4), 0));
    EXPECT_EQ(p.normalized, 0);
    const CPoint neutral;
    // The default point is the origin with w 1.
    EXPECT_TRUE(pointNear(neutral, CPoint(0, 0, 0, 1), 0));
    EXPECT_EQ(neutral.normalized, 0);
}

TEST(CPoint, BuildersGiveNewPointsWithWOneAndTheFlagCleared) {
    CPoint a(1, 2, 3, 7);
    CPoint b(1, 1, 1, 9);
    // Both inputs carry the flag and a w other than 1, so the cases show that each builder resets
    // w to 1 and clears the flag; negate keeps w but still clears the flag.
    a.normalized = 1;
    b.normalized = 1;
    struct Case {
        const char* what;
        CPoint result;
        CPoint expected;
    };
    const std::vector<Case> cases = {
        {"sum", a + b, CPoint(2, 3, 4, 1)},
        {"difference", a - b, CPoint(0, 1, 2, 1)},
        {"scaling", a * 2.0f, CPoint(2, 4, 6, 1)},
        {"cross of -z and y", CPoint(0, 0, -1, 1) ^ CPoint(0, 1, 0, 1), CPoint(1, 0, 0, 1)},
        {"cross ignores w", CPoint(1, 0, 0, 5) ^ CPoint(0, 1, 0, 0), CPoint(0, 0, 1, 1)},
        {"negate keeps w", CPoint(1, -2, 3, 7).negate(), CPoint(-1, 2, -3, 7)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(pointNear(c.result, c.expected, 0)) << c.what;
        EXPECT_EQ(c.result.normalized, 0) << c.what;
    }
}

TEST(CPoint, DotProductAndModuleIgnoreW) {
    // 1*4 + 2*5 + 3*6 = 32; the w values of 100 are left out.
    EXPECT_FLOAT_EQ(CPoint(1, 2, 3, 100) * CPoint(4, 5, 6, 100), 32.0f);
    // sqrt(9 + 16) = 5 and sqrt(4 + 9 + 36) = 7; w plays no part.
    EXPECT_FLOAT_EQ(CPoint(3, 0, 4, 50).module(), 5.0f);
    EXPECT_FLOAT_EQ(CPoint(2, 3, 6, 0).module(), 7.0f);
}

TEST(CPoint, CopyCarriesTheFlag) {
    CPoint p(3, 0, 4, 1);
    p.normalize();
    const CPoint copy = p;
    EXPECT_EQ(copy.normalized, 1);
}

TEST(CPoint, NormalizeScalesInPlaceOnceAndKeepsW) {
    CPoint p(3, 0, 4, 9);
    // normalize divides x, y and z by the length in place, sets the flag and returns a copy that
    // carries the flag too.
    const CPoint copy = p.normalize();
    EXPECT_TRUE(pointNear(p, CPoint(0.6f, 0, 0.8f, 9)));
    EXPECT_TRUE(pointNear(copy, p, 0));
    EXPECT_EQ(p.normalized, 1);
    EXPECT_EQ(copy.normalized, 1);

    // Edited by hand after normalising: the flag stays, so nothing is rescaled.
    p.x = 10;
    // The flag is still set, so normalize returns the point as it is and x stays 10.
    const CPoint again = p.normalize();
    EXPECT_TRUE(pointNear(again, CPoint(10, 0, 0.8f, 9), 0));

    CPoint viaUnitary(0, 0, -2, 1);
    // unitary also changes the receiver, turning (0, 0, -2) into (0, 0, -1).
    const CPoint unit = viaUnitary.unitary();
    EXPECT_TRUE(pointNear(viaUnitary, CPoint(0, 0, -1, 1)));
    EXPECT_TRUE(pointNear(unit, CPoint(0, 0, -1, 1)));
    EXPECT_EQ(unit.normalized, 1);
}

TEST(CPoint, NormalizingAZeroVectorLeavesItZero) {
    CPoint zero(0, 0, 0, 1);
    // With length zero, the components stay as they are and the flag stays clear.
    const CPoint result = zero.normalize();
    EXPECT_TRUE(pointNear(result, CPoint(0, 0, 0, 1), 0));
    EXPECT_EQ(result.normalized, 0);
}

TEST(CPoint, HomogeneusDividesByWUnlessWIsOneOrZero) {
    EXPECT_TRUE(pointNear(CPoint(2, 4, 6, 2).homogeneus(), CPoint(1, 2, 3, 1), 0));
    // w is divided as well, so -3 / -3 gives w 1 and the other signs flip.
    EXPECT_TRUE(pointNear(CPoint(-3, 3, 6, -3).homogeneus(), CPoint(1, -1, -2, 1), 0));
    EXPECT_EQ(CPoint(2, 4, 6, 2).homogeneus().normalized, 0);
    EXPECT_TRUE(pointNear(CPoint(2, 4, 6, 0).homogeneus(), CPoint(2, 4, 6, 0), 0)) << "a direction stays finite";
    CPoint flagged(1, 0, 0, 1);
    flagged.normalize();
    // A flagged point comes back with its flag still set and its components unchanged.
    const CPoint kept = flagged.homogeneus();
    EXPECT_EQ(kept.normalized, 1);
    EXPECT_TRUE(pointNear(kept, flagged, 0));
}

TEST(CPoint, LongitudeAndLatitudeInDegrees) {
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    const std::vector<Case> cases = {
        {"longitude of +z", CPoint(0, 0, 1, 1).longitude(), 0},
        {"longitude of +x", CPoint(1, 0, 0, 1).longitude(), 90},
        {"longitude of -z", CPoint(0, 0, -1, 1).longitude(), 180},
        {"longitude of -x", CPoint(-1, 0, 0, 1).longitude(), 270},
        {"longitude ignores y", CPoint(1, 5, 1, 1).longitude(), 45},
        {"longitude with no x-z part", CPoint(0, 3, 0, 1).longitude(), 0},
        {"latitude of (0, 1, 1)", CPoint(0, 1, 1, 1).latitude(), 45},
        {"latitude of (0, -1, 1)", CPoint(0, -1, 1, 1).latitude(), -45},
        {"latitude of +y", CPoint(0, 2, 0, 1).latitude(), 90},
        {"latitude of -y", CPoint(0, -2, 0, 1).latitude(), -90},
        {"latitude in the plane", CPoint(4, 0, 3, 1).latitude(), 0},
        {"latitude of the zero vector", CPoint(0, 0, 0, 1).latitude(), 0},
    };
    // pi = 3.14159 leaves a few ten-thousandths of a degree.
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-3f) << c.what;
}

TEST(CPoint, RowVectorTimesMatrixCarriesW) {
    const float rows[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const CPoint product = CPoint(1, 0, 2, 3) * matrixFromRows(rows);
    // component j = 1*m(0,j) + 2*m(2,j) + 3*m(3,j)
    EXPECT_TRUE(pointNear(product, CPoint(58, 64, 70, 76), 0));
    EXPECT_EQ(product.normalized, 0);
}

TEST(CPoint, TransformAppliesTheMatrixAsAColumnVector) {
    CTransformation t;
    // t holds a translation by (1, 2, 3); transform returns a new point and clears the flag.
    t.translate(1, 2, 3, 1);
    CPoint p(1, 1, 1, 1);
    p.normalized = 1;
    const CPoint moved = p.transform(t);
    EXPECT_TRUE(pointNear(moved, CPoint(2, 3, 4, 1), 0));
    EXPECT_EQ(moved.normalized, 0);
    EXPECT_TRUE(pointNear(p, CPoint(1, 1, 1, 1), 0)) << "the receiver is unchanged";
    // w scales the translation: a direction (w = 0) is not moved.
    EXPECT_TRUE(pointNear(CPoint(1, 1, 1, 0).transform(t), CPoint(1, 1, 1, 0), 0));
}

TEST(CPoint, IndexReadsComponentsInOrder) {
    const CPoint p(5, 6, 7, 8);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], 6);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 8);
}

TEST(CPointDeathTest, IndexOutsideZeroToThreeEndsTheProgram) {
    const CPoint p(1, 2, 3, 4);
    // 4, -1 and 100 all end the program with the same message.
    for (int index : {4, -1, 100}) {
        EXPECT_EXIT((void)p[index], ::testing::ExitedWithCode(1), "^GB:Indice de coordenada fuera de rango\n$")
            << "index " << index;
    }
}

TEST(CPoint, EscribirPrintsFourFixedColumns) {
    ::testing::internal::CaptureStdout();
    CPoint(1, -2.5f, 100.125f, 0).escribir();
    // Each component is printed in a field of six with two decimals and separated by a space, with
    // a newline at the end; the expected text shows 100.125 printed as 100.12.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "  1.00  -2.50 100.12   0.00\n");
}
