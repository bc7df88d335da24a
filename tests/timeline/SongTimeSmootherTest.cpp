#include "FrameClock.h"
#include "SongTimeSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// A step from 0 to 1 at song time 1, and back to 0 at song time 3: the change comes between
// two frames, as a modifier reading a band or a comparison gives it.
double step(double t) {
    return t >= 1.0 && t < 3.0 ? 1.0 : 0.0;
}

// A rise from 0 to 1 over [1, 1 + 1/6] s and a fall back to 0 over [1 + 1/3, 1.5] s: straight
// lines between moments that frames of 24, 30 and 60 per second all draw.
double swell(double t) {
    const double sixth = 1.0 / 6.0;
    if (t <= 1.0 || t >= 1.5) return 0.0;
    if (t < 1.0 + sixth) return (t - 1.0) / sixth;
    if (t <= 1.0 + 2 * sixth) return 1.0;
    return (1.5 - t) / sixth;
}

// The output at each of `times` of a smoother following `input` frame by frame from 0.
std::vector<double> follow(SongTimeSmoother smoother, double (*input)(double), FrameRate rate,
                           const std::vector<double>& times) {
    SteppedClock clock(0.0, rate);
    std::vector<double> outputs;
    std::size_t next = 0;
    for (double t = clock.nextFrameTime(); next < times.size() && t < times.back() + 1; t = clock.nextFrameTime()) {
        const double output = smoother.follow(input(t), t);
        if (std::fabs(t - times[next]) < 1e-9) {
            outputs.push_back(output);
            ++next;
        }
    }
    return outputs;
}

}  // namespace

TEST(SongTimeSmoother, AStepRisesAndFallsWithItsOwnTimeConstants) {
    // Moments that frames of every rate draw: one time constant after each change, and three.
    const double attack = 1.0 / 6;
    const double release = 1.0 / 3;
    const std::vector<double> times = {1 + attack, 1 + 3 * attack, 3 + release, 3 + 3 * release};
    for (FrameRate rate : {FrameRate{24, 1}, FrameRate{30, 1}, FrameRate{60, 1}}) {
        const std::vector<double> outputs = follow(SongTimeSmoother(attack, release), step, rate, times);
        ASSERT_EQ(outputs.size(), times.size());
        // Between two frames the step is taken as a straight line: up to half a frame's lag.
        const double halfFrame = 0.5 / rate.perSecond();
        const double risen = 1 - std::exp(-1);
        EXPECT_NEAR(outputs[0], risen, 1 - std::exp(-(attack + halfFrame) / attack) - risen) << rate.perSecond();
        EXPECT_GT(outputs[1], 0.9) << rate.perSecond();
        EXPECT_NEAR(outputs[2], std::exp(-1), std::exp(-1) - std::exp(-(release + halfFrame) / release))
            << rate.perSecond();
        EXPECT_LT(outputs[3], 0.06) << rate.perSecond();
    }
}

TEST(SongTimeSmoother, AttackAndReleaseGiveTheSameValuesAtEveryFrameRate) {
    const std::vector<double> times = {1.0 + 1.0 / 6, 1.0 + 1.0 / 3, 1.5, 2.0};
    for (const auto& [attack, release] : std::vector<std::pair<double, double>>{{0.05, 0.3}, {0.3, 0.05}, {0, 0.2}}) {
        const std::vector<double> at60 = follow(SongTimeSmoother(attack, release), swell, FrameRate{60, 1}, times);
        for (FrameRate rate : {FrameRate{24, 1}, FrameRate{30, 1}}) {
            const std::vector<double> outputs = follow(SongTimeSmoother(attack, release), swell, rate, times);
            for (std::size_t i = 0; i < times.size(); ++i) {
                EXPECT_NEAR(outputs[i], at60[i], 1e-9)
                    << "attack " << attack << ", release " << release << ", " << rate.perSecond()
                    << " frames per second, at " << times[i] << " s";
            }
        }
    }
    // No attack: a rise is followed at once.
    const std::vector<double> instant = follow(SongTimeSmoother(0, 0.2), swell, FrameRate{30, 1}, {1.0 + 1.0 / 6});
    EXPECT_DOUBLE_EQ(instant[0], 1.0);
}

TEST(SongTimeSmoother, EqualAttackAndReleaseIsSmooth) {
    SongTimeSmoother smooth(0.1);
    SongTimeSmoother both(0.1, 0.1);
    for (double t : {0.0, 0.1, 0.25, 0.3, 0.5}) {
        EXPECT_DOUBLE_EQ(smooth.follow(std::sin(7 * t), t), both.follow(std::sin(7 * t), t)) << t;
    }
}
