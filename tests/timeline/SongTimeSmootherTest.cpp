#include "FrameClock.h"
#include "SongTimeSmoother.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A ramp from 0 at song time 1 up to 1 at song time 2, as a fade or a swell gives.
double ramp(double t) {
    return std::fmin(std::fmax(t - 1.0, 0.0), 1.0);
}

// Follows the ramp frame by frame on the stepped clock from song time 0; the output at the
// frame of song time `until`.
double followRamp(double seconds, FrameRate rate, double until) {
    SongTimeSmoother smoother(seconds);
    SteppedClock clock(0.0, rate);
    double output = 0;
    for (double t = clock.nextFrameTime(); t <= until + 1e-9; t = clock.nextFrameTime()) {
        output = smoother.follow(ramp(t), t);
    }
    return output;
}

}  // namespace

TEST(SongTimeSmoother, FollowsARampAlikeAtEveryFrameRate) {
    const double seconds = 0.1;
    // The filter's own answer: on the ramp it lags by `seconds` and settles by exp(-1 / 0.1);
    // after it, the gap left at 2 decays.
    const double atRampEnd = 1.0 - seconds + seconds * std::exp(-1.0 / seconds);
    for (double until : {1.5, 2.5}) {
        const double expected = until <= 2.0 ? ramp(until) - seconds + seconds * std::exp(-(until - 1.0) / seconds)
                                             : 1.0 + (atRampEnd - 1.0) * std::exp(-(until - 2.0) / seconds);
        for (FrameRate rate : {FrameRate{24, 1}, FrameRate{30, 1}, FrameRate{60, 1}}) {
            EXPECT_NEAR(followRamp(seconds, rate, until), expected, 1e-9)
                << rate.perSecond() << " frames per second, at " << until << " s";
        }
    }
}

TEST(SongTimeSmoother, StartsAfreshOnItsFirstValueAndAfterASeekBack) {
    SongTimeSmoother smoother(0.5);
    EXPECT_DOUBLE_EQ(smoother.follow(0.8, 10.0), 0.8) << "a fresh start takes the value as it is";
    EXPECT_LT(smoother.follow(0.0, 10.1), 0.8);
    const double held = smoother.follow(0.3, 10.2);
    EXPECT_DOUBLE_EQ(smoother.follow(0.9, 10.2), held) << "no song time passed, no change";

    // A seek back draws what a fresh start at that time draws.
    SongTimeSmoother fresh(0.5);
    EXPECT_DOUBLE_EQ(smoother.follow(0.6, 4.0), fresh.follow(0.6, 4.0));
    EXPECT_DOUBLE_EQ(smoother.follow(0.2, 4.25), fresh.follow(0.2, 4.25));
}

TEST(SongTimeSmoother, NoSecondsPassesValuesThrough) {
    for (double seconds : {0.0, -1.0, std::nan(""), -HUGE_VAL}) {
        SongTimeSmoother smoother(seconds);
        smoother.follow(5.0, 0.0);
        EXPECT_DOUBLE_EQ(smoother.follow(-2.0, 0.01), -2.0) << seconds;
    }
}

// A time constant far longer than any song holds the first value: it never runs away to
// 0 or infinity, however the input moves.
TEST(SongTimeSmoother, AnEndlessTimeConstantHoldsTheFirstValue) {
    for (double seconds : {1e100, 1e300, HUGE_VAL}) {
        SongTimeSmoother smoother(seconds);
        EXPECT_DOUBLE_EQ(smoother.follow(0.7, 0.0), 0.7);
        for (int frame = 1; frame <= 600; ++frame) {
            const double output = smoother.follow(std::sin(frame * 0.1), frame / 60.0);
            ASSERT_NEAR(output, 0.7, 1e-9) << seconds << " s, frame " << frame;
        }
    }
}
