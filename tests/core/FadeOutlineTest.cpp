/*
 * Checks that fadeOutline, the list of (time, alpha) points drawn for an effect's fades, matches
 * CEffect::fadeAlpha point for point. The first test builds a CEffect from the same FadeTiming and
 * compares every sampled alpha exactly. The second covers the two-point flat outline and the limit
 * its second argument puts on the last time.
 */
#include "CEffect.h"
#include "FadeOutline.h"

#include <gtest/gtest.h>

namespace {

// The outline both the timeline panel and `check --timeline` draw follows the alpha the
// player's effect gives, in either format.
TEST(FadeOutline, FollowsThePlayersAlphaInBothFormats) {
    // One FadeTiming drives both sides, so any disagreement comes from the two computations and
    // not from their inputs.
    const struct {
        const char* what;
        FadeTiming timing;
        double firstAlpha;
        double lastAlpha;
    } cases[] = {
        // Format 1 divides song times: the fade-in starts at 4 / (4 + 1), the fade-out ends at 9 / 10.
        {"format 1", {4, 6, 1, 1, ScriptFormat::One, true}, 0.8, 0.9},
        {"format 2", {4, 6, 1, 1, ScriptFormat::Two, true}, 0, 0},
        {"format 2, fades overlapping", {4, 2, 1.5, 1.5, ScriptFormat::Two, true}, 0, 0},
    };
    for (const auto& bar : cases) {
        CEffect effect;
        effect.setStart(bar.timing.start);
        effect.setLength(bar.timing.length);
        effect.setFadeIn(bar.timing.fadeIn);
        effect.setFadeOut(bar.timing.fadeOut);
        effect.setScriptFormat(bar.timing.format);
        const std::vector<std::pair<double, double>> outline = fadeOutline(bar.timing, 100);
        // With 100 asked for, more than 90 points means both fades were sampled closely.
        ASSERT_GT(outline.size(), 90u) << bar.what << ": both fades sampled closely";
        EXPECT_DOUBLE_EQ(outline.front().first, bar.timing.start) << bar.what;
        EXPECT_DOUBLE_EQ(outline.back().first, bar.timing.start + bar.timing.length) << bar.what;
        EXPECT_NEAR(outline.front().second, bar.firstAlpha, 1e-6) << bar.what;
        EXPECT_NEAR(outline.back().second, bar.lastAlpha, 1e-6) << bar.what;
        for (const auto& [time, alpha] : outline) {
            // Exact equality: the outline must compute alpha in the same way as the player, at the
            // same float-rounded time.
            EXPECT_EQ(alpha, effect.fadeAlpha(static_cast<float>(time))) << bar.what << " at " << time;
            // Stops at the first mismatch so that a wrong formula reports once, not at every
            // sampled point.
            if (HasFailure()) return;
        }
    }
}

// With false as the last field, the outline is just the two end points at full alpha, 2 to 2 + 10.
TEST(FadeOutline, IsFlatForAnEffectWhoseFadesReachNothingAndStopsAtTheEndShown) {
    const FadeTiming scene{2, 10, 3, 3, ScriptFormat::Two, false};
    const std::vector<std::pair<double, double>> flat = fadeOutline(scene, 100);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[0], std::make_pair(2.0, 1.0));
    EXPECT_EQ(flat[1], std::make_pair(12.0, 1.0));

    const FadeTiming cut{2, 10, 3, 3, ScriptFormat::Two, true};
    // Here 6 falls inside 2..12, so the last point is cut to 6; the 100 used elsewhere lies past
    // every effect's end.
    EXPECT_DOUBLE_EQ(fadeOutline(cut, 6).back().first, 6) << "the outline ends where the picture does";
}

}  // namespace
