#include "CFrequencyAnalyser.h"
#include "MusicBands.h"
#include "OnsetPicking.h"
#include "SongAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

const int RATE = 44100;
const double PI = 3.14159265358979323846;
// How far a hit may be from the moment it belongs to: one analysed step.
const double ONE_STEP = double(SongAnalysis::hopFrames) / RATE;

// `seconds` of stereo song whose every frame is `sample(t)` (-1 … 1) at song time t.
std::vector<int16_t> madeSong(double seconds, const std::function<double(double)>& sample) {
    const int64_t frames = int64_t(seconds * RATE);
    std::vector<int16_t> samples(size_t(frames) * 2);
    for (int64_t frame = 0; frame < frames; frame++) {
        const int16_t value = int16_t(std::lround(sample(double(frame) / RATE) * 32767.0));
        samples[size_t(frame) * 2] = value;
        samples[size_t(frame) * 2 + 1] = value;
    }
    return samples;
}

SongAnalysis analysed(const std::vector<int16_t>& song) {
    return analyseSong(song.data(), 2, int64_t(song.size() / 2), RATE);
}

// A kick: a sine falling from 150 to 50 Hz that dies away in about 0.15 s, `since` seconds after it starts.
double kick(double since) {
    if (since < 0 || since > 0.4) {
        return 0.0;
    }
    const double phase = 2 * PI * (50 * since + 100 * 0.03 * (1 - std::exp(-since / 0.03)));
    return 0.8 * std::exp(-since / 0.05) * std::sin(phase);
}

// A kick every half second from 0.5 s, over a quiet 440 Hz tone.
double kicksOverATone(double t) {
    const double sinceKick = t < 0.5 ? -1 : std::fmod(t - 0.5, 0.5);
    return kick(sinceKick) + 0.05 * std::sin(2 * PI * 440 * t);
}

}  // namespace

TEST(SongAnalysis, AKickEveryHalfSecondHitsOnEveryKickOnce) {
    const std::vector<int16_t> song = madeSong(6.0, kicksOverATone);
    const SongAnalysis analysis = analysed(song);
    const std::vector<double>& hits = analysis.onsets[0];
    ASSERT_EQ(hits.size(), 11u) << "kicks at 0.5, 1.0, ... 5.5 s";
    for (size_t kickIndex = 0; kickIndex < hits.size(); kickIndex++) {
        EXPECT_NEAR(hits[kickIndex], 0.5 + 0.5 * double(kickIndex), ONE_STEP) << "kick " << kickIndex;
    }
}

TEST(SongAnalysis, SilenceAndASteadyToneHaveNoHits) {
    struct Case {
        const char* what;
        std::function<double(double)> sample;
    };
    const std::vector<Case> cases = {
        {"silence", [](double) { return 0.0; }},
        {"a steady 440 Hz tone", [](double t) { return 0.5 * std::sin(2 * PI * 440 * t); }},
        {"a steady 60 Hz hum", [](double t) { return 0.8 * std::sin(2 * PI * 60 * t); }},
    };
    for (const Case& c : cases) {
        const SongAnalysis analysis = analysed(madeSong(3.0, c.sample));
        for (int band = 0; band < spectrumBandCount; band++) {
            EXPECT_TRUE(analysis.onsets[band].empty())
                << c.what << ", band " << band << ": " << analysis.onsets[band].size() << " hits";
        }
    }
}

TEST(SongAnalysis, TheSameSongAlwaysGivesTheSameHits) {
    const std::vector<int16_t> song = madeSong(4.0, kicksOverATone);
    const SongAnalysis first = analysed(song);
    const SongAnalysis second = analysed(song);
    for (int band = 0; band < spectrumBandCount; band++) {
        EXPECT_EQ(first.onsets[band], second.onsets[band]) << "band " << band;
        EXPECT_EQ(first.loudest[band], second.loudest[band]) << "band " << band;
    }
}

TEST(SongAnalysis, NormalisedBandZeroReachesOneAtTheLoudestMoment) {
    // 200 Hz at 0.2 for a second, at 0.8 for the next, at 0.4 for the last, each change eased
    // over a fifth of a second (a sudden one spreads over more bins and reads louder).
    const auto levels = [](double t) {
        const auto eased = [](double from, double to, double x) {
            const double amount = std::fmin(std::fmax(x / 0.2, 0.0), 1.0);
            return from + (to - from) * (0.5 - 0.5 * std::cos(PI * amount));
        };
        const double level = t < 1.5 ? eased(0.2, 0.8, t - 0.9) : eased(0.8, 0.4, t - 1.9);
        return level * std::sin(2 * PI * 200 * t);
    };
    const std::vector<int16_t> song = madeSong(3.0, levels);
    const SongAnalysis analysis = analysed(song);
    CFrequencyAnalyser analyser;
    float bands[spectrumBandCount];
    const auto normAt = [&](double seconds) {
        analyser.analyse(song.data(), 2, int64_t(song.size() / 2), int64_t(std::lround(seconds * RATE)));
        musicBands(analyser.magnitudes(), bands);
        return analysis.normalised(0, bands[0]);
    };
    EXPECT_NEAR(normAt(1.5), 1.0f, 1e-3f) << "the loud second";
    EXPECT_NEAR(normAt(0.5), 0.25f, 1e-3f) << "a quarter as loud";
    EXPECT_NEAR(normAt(2.5), 0.5f, 1e-3f) << "half as loud";
    EXPECT_EQ(analysis.normalised(0, 2 * analysis.loudest[0]), 1.0f) << "never above 1";
    EXPECT_EQ(SongAnalysis().normalised(0, 0.5f), 0.0f) << "a band silent throughout";
}

TEST(SongAnalysis, SecondsSinceTheLastHit) {
    SongAnalysis analysis;
    analysis.onsets[3] = {1.0, 2.0};
    EXPECT_TRUE(std::isinf(analysis.secondsSinceOnset(3, 0.5))) << "before the first hit";
    EXPECT_DOUBLE_EQ(analysis.secondsSinceOnset(3, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(analysis.secondsSinceOnset(3, 1.75), 0.75);
    EXPECT_DOUBLE_EQ(analysis.secondsSinceOnset(3, 2.5), 0.5);
    EXPECT_TRUE(std::isinf(analysis.secondsSinceOnset(4, 2.5))) << "a band without hits";
}

TEST(OnsetPicking, ARiseMustPassBothFloorsAndBeTheLargestWithinTheGap) {
    OnsetRules rules;
    rules.meanFrames = 4;
    rules.gapFrames = 2;
    struct Case {
        const char* what;
        std::vector<float> flux;
        std::vector<int> onsets;
    };
    const std::vector<Case> cases = {
        {"two clear rises", {0, 0, 5, 0, 0, 0, 0, 0, 4, 0, 0}, {2, 8}},
        {"below a tenth of the loudest level", {0, 0, 0.5f, 0, 0, 0, 0}, {}},
        {"the larger of two near rises", {0, 0, 3, 5, 0, 0, 0}, {3}},
        {"the first of two equal near rises", {0, 0, 5, 0, 5, 0, 0, 0}, {2}},
        {"a busy stretch with no rise above its mean", {2, 2.2f, 2, 2.2f, 2, 2.2f, 2}, {}},
        {"nothing", {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickOnsets(c.flux, 10.0, rules), c.onsets) << c.what;
    }
    // A band that holds only the sound's noise: its rises are large for it, and still nothing.
    EXPECT_TRUE(pickOnsets({0, 0, 5e-5f, 0, 0, 0, 0}, 1e-4, rules).empty());
}

// A stop signal during a long song's analysis ends it at the next analysed moment: it
// looks at the stop once per moment and goes no further once asked.
TEST(SongAnalysis, AStopEndsTheAnalysisAtTheNextMoment) {
    const std::vector<int16_t> song = madeSong(6.0, kicksOverATone);
    int looks = 0;
    const int looksBeforeStop = 10;
    const SongAnalysis stopped =
        analyseSong(song.data(), 2, int64_t(song.size() / 2), RATE, [&looks] { return ++looks > looksBeforeStop; });
    EXPECT_EQ(looks, looksBeforeStop + 1);
    EXPECT_TRUE(stopped.onsets[0].empty());
    EXPECT_FALSE(analysed(song).onsets[0].empty()) << "the whole song has kicks";
}
