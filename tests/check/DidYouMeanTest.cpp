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
        {"", "", 0},          {"abc", "abc", 0},       {"", "abc", 3},         {"length", "lenght", 1},
        {"glow", "glwo", 1},  {"speed_x", "spped_x", 1}, {"colorplane", "colourplane", 1},
        {"abc", "cba", 2},    {"kitten", "sitting", 3},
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
        {"R", "r"},                 // case alone: the one-letter neighbours "g", "b", "a" lose
        {"Blending", "blending"},
        {"spped_x", "speed_x"},     // one edit in seven letters
        {"speed_z", "speed_x"},     // equally near and alike: the earlier candidate
        {"bspeed_y", "speed_y"},
        {"x", ""},                  // one letter in one is too far
        {"blendingmode", "blending"},  // four edits in twelve letters
        {"blendingmodes", ""},         // five are too many
        {"velocity", ""},
    };
    for (const Case& each : cases) EXPECT_EQ(closestName(each.word, colour), each.closest) << each.word;
    EXPECT_EQ(didYouMean("R", colour), "did you mean \"r\"?");
    EXPECT_EQ(didYouMean("velocity", colour), "");
}

}  // namespace
