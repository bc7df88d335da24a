/*
 * Checks trackValueAt over time-sorted keys, where each key's interpolation shapes the segment up
 * to the next key. Before the first key and after the last, the end key's value holds, and no keys
 * at all give 0. It also checks readInterpolation's keyword parsing, and TrackSet, which keeps
 * named key lists and moves every track's current value to a given time.
 */
#include "KeyTrack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keys at 2 s (value 1) and 4 s (value 3) moving on as `kind` says, then a last key at 6 s.
std::vector<TrackKey> keysWith(Interpolation kind) {
    // Only the first key's kind varies, so the 2..4 segment shows each interpolation while the
    // 4..6 segment stays linear.
    return {{2, 1, kind}, {4, 3, Interpolation::Linear}, {6, 0, Interpolation::Linear}};
}

}  // namespace

TEST(KeyTrack, ValuesBetweenBeforeAndAfterTheKeys) {
    struct Case {
        const char* what;
        Interpolation kind;
        double t;
        double value;
    };
    // Smooth uses 3u² - 2u³: at u = 0.25 that is 3/16 - 2/64 = 0.15625, times the rise of 2, plus
    // 1. Ramp uses u², 1/16, giving 1.125. Step holds the value until t reaches the next key
    // exactly.
    const std::vector<Case> cases = {
        {"before the first key: its value", Interpolation::Linear, 0, 1},
        {"on the first key", Interpolation::Linear, 2, 1},
        {"linear, a quarter of the way", Interpolation::Linear, 2.5, 1.5},
        {"linear, half way", Interpolation::Linear, 3, 2},
        {"step holds up to the next key", Interpolation::Step, 3.999, 1},
        {"step, on the next key", Interpolation::Step, 4, 3},
        {"smooth, a quarter of the way: 3/16 - 2/64 of the way", Interpolation::Smooth, 2.5, 1 + 2 * 0.15625},
        {"smooth, half way", Interpolation::Smooth, 3, 2},
        {"ramp, a quarter of the way: 1/16 of the way", Interpolation::Ramp, 2.5, 1.125},
        {"ramp, half way: a quarter of the way", Interpolation::Ramp, 3, 1.5},
        {"the next segment moves as its own key says", Interpolation::Step, 5, 1.5},
        {"on the last key", Interpolation::Step, 6, 0},
        {"after the last key: its value", Interpolation::Step, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(trackValueAt(keysWith(c.kind), c.t), c.value) << c.what;
    }
}

TEST(KeyTrack, OneKeyNoKeysAndKeysAtOneTime) {
    EXPECT_EQ(trackValueAt({}, 3), 0) << "no keys";
    EXPECT_EQ(trackValueAt({{5, 7}}, 0), 7) << "one key, before it";
    EXPECT_EQ(trackValueAt({{5, 7}}, 9), 7) << "one key, after it";
    // Two keys at 2 s: the way there heads for the first, and the later holds from 2 s on.
    const std::vector<TrackKey> shared = {{0, 0}, {2, 4}, {2, 10}, {4, 10}};
    EXPECT_DOUBLE_EQ(trackValueAt(shared, 1), 2);
    EXPECT_DOUBLE_EQ(trackValueAt(shared, 2), 10);
}

TEST(KeyTrack, InterpolationsAreNamedOnceAndReadExactly) {
    Interpolation kind = Interpolation::Linear;
    // Only exact lowercase keywords are accepted. A successful read writes kind, as the ramp check
    // shows, and unknown text returns false.
    for (const char* keyword : {"step", "linear", "smooth", "ramp"}) {
        EXPECT_TRUE(readInterpolation(keyword, kind)) << keyword;
    }
    EXPECT_TRUE(readInterpolation("ramp", kind));
    EXPECT_EQ(kind, Interpolation::Ramp);
    for (const char* unknown : {"Linear", "smoothstep", ""}) {
        EXPECT_FALSE(readInterpolation(unknown, kind)) << unknown;
    }
}

// add sorts keys by time and refuses a name already present, returning false. current keeps its
// address across moveTo, so a pointer taken once stays valid. At t 1, glow (0→0 at 0, 1 at 4)
// gives 0.25 and zoom (10 to 30) gives 15.
TEST(TrackSet, SortsKeysRefusesASecondNameAndMovesEveryTrack) {
    TrackSet tracks;
    ASSERT_TRUE(tracks.add("glow", {{4, 1}, {0, 0}}));
    ASSERT_TRUE(tracks.add("zoom", {{0, 10}, {4, 30}}));
    EXPECT_FALSE(tracks.add("glow", {{0, 5}}));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks.find("glow")->keys.front().time, 0) << "keys in time order";

    const double* glow = &tracks.find("glow")->current;
    tracks.moveTo(1);
    EXPECT_DOUBLE_EQ(*glow, 0.25);
    EXPECT_DOUBLE_EQ(tracks.find("zoom")->current, 15);
    tracks.moveTo(3);
    EXPECT_DOUBLE_EQ(*glow, 0.75) << "the value stays where formulas read it";
}
