#include "DidYouMean.h"

#include <gtest/gtest.h>

namespace {

TEST(EditDistance, CountsInsertsDeletesReplacementsAndSwapsAsOneEach) {
    struct Case {
        const char* from;
        const char* to;
        std::size_t distance;
    };
    const Case cases[] = {
        {"", "", 0},
        {"abc", "abc", 0},
        {"", "abc", 3},
        {"length", "lenght", 1},
        {"glow", "glwo", 1},
        {"speed_x", "spped_x", 1},
        {"colorplane", "colourplane", 1},
        {"abc", "cba", 2},
        {"kitten", "sitting", 3},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(editDistance(each.from, each.to), each.distance) << each.from << " -> " << each.to;
        EXPECT_EQ(editDistance(each.to, each.from), each.distance) << each.to << " -> " << each.from;
    }
}

TEST(ClosestName, PrefersACaseOnlyDifferenceThenTheNearestCloseEnough) {
    const std::vector<std::string> colour = {"r", "g", "b", "a", "blending", "speed_x", "speed_y"};
    const std::vector<std::string> bands = {"m#fft0", "m#fft1", "m#fft2"};
    EXPECT_EQ(closestName("m#fft10", bands), "m#fft1");  // as near as "m#fft0", but starts like it
    struct Case {
        const char* word;
        const char* closest;
    };
    const Case cases[] = {
        {"R", "r"},  // case alone: the one-letter neighbours "g", "b", "a" lose
        {"Blending", "blending"},
        {"spped_x", "speed_x"},  // one edit in seven letters
        {"speed_z", "speed_x"},  // equally near and alike: the earlier candidate
        {"bspeed_y", "speed_y"},
        {"x", ""},                     // one letter in one is too far
        {"blendingmode", "blending"},  // four edits in twelve letters
        {"blendingmodes", ""},         // five are too many
        {"velocity", ""},
    };
    for (const Case& each : cases) EXPECT_EQ(closestName(each.word, colour), each.closest) << each.word;
    EXPECT_EQ(didYouMean("R", colour), "did you mean \"r\"?");
    EXPECT_EQ(didYouMean("velocity", colour), "");
}

// Bounded, the distance is exact up to the limit and limit + 1 past it.
TEST(EditDistance, BoundedByALimitIsExactUpToIt) {
    struct Case {
        const char* from;
        const char* to;
        std::size_t limit;
        std::size_t distance;
    };
    const Case cases[] = {
        {"kitten", "sitting", 3, 3}, {"kitten", "sitting", 2, 3}, {"kitten", "sitting", 0, 1},
        {"abc", "abcdefgh", 4, 5},   {"glow", "glwo", 1, 1},      {"", "", 0, 0},
        {"abcdef", "badcfe", 3, 3},  {"abcdef", "badcfe", 2, 3},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(editDistance(each.from, each.to, each.limit), each.distance)
            << each.from << " -> " << each.to << " within " << each.limit;
        EXPECT_EQ(editDistance(each.to, each.from, each.limit), each.distance)
            << each.to << " -> " << each.from << " within " << each.limit;
    }
}

// Ids of any length get their suggestion: a slip in a name of 100 000 letters is found,
// and a name that differs in more than a few letters is not suggested.
TEST(ClosestName, FindsASlipInAVeryLongName) {
    const std::string meant(100000, 'a');
    std::string slipped = meant;
    slipped[50000] = 'b';
    std::string farOff = meant;
    for (std::size_t at = 0; at < farOff.size(); at += 10000) farOff[at] = 'c';
    const std::vector<std::string> candidates = {"short", farOff, meant + "tail", meant};
    EXPECT_EQ(closestName(slipped, candidates), meant);
    EXPECT_EQ(closestName(slipped, {farOff}), "");
    EXPECT_EQ(closestName("x" + meant, {meant}), meant);
}

}  // namespace
