/*
 * Gives the render tests gtest assertions that compare points and matrices element by element
 * within a tolerance and stop at the first mismatch, with a printer for points and a builder of
 * matrices from sixteen floats.
 */
#pragma once
#include "CMatrix.h"
#include "CPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

inline std::string describePoint(const CPoint& p) {
    std::ostringstream text;
    text << "(" << p.x << ", " << p.y << ", " << p.z << ", " << p.w << ")";
    return text.str();
}

// All four components within `tolerance`.
inline ::testing::AssertionResult pointNear(const CPoint& actual, const CPoint& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) {
        // The negated comparison makes a NaN component fail, since any comparison with NaN is
        // false.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << describePoint(actual) << " differs from " << describePoint(expected) << " in component " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matrixNear(const CMatrix& actual, const CMatrix& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        // The failure reports flat index i as (i / 4, i % 4), so index 6 reads as (1, 2).
        if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "element (" << i / 4 << ", " << i % 4 << ") is " << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A matrix from its 16 elements written row by row.
inline CMatrix matrixFromRows(const float (&rows)[16]) {
    CMatrix result;
    // Copied in order, so m[i] is rows[i] and matrixNear reports positions in the same layout.
    for (int i = 0; i < 16; ++i) result.m[i] = rows[i];
    return result;
}
