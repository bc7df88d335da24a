/*
 * Checks linearFadeAlpha, which ramps alpha linearly from 0 to 1 over a fade-in measured from the
 * effect's start, and back to 0 over a fade-out that ends at start + length. Where the two fades
 * overlap the smaller alpha applies, a negative fade length counts as no fade, and times before
 * the window give 0.
 */
#include "Fades.h"

#include <gtest/gtest.h>

#include <vector>

TEST(LinearFade, RampsRunFromZeroToOneOverTheirOwnWindows) {
    struct Case {
        const char* what;
        float start, length, fadeIn, fadeOut, t;
        float alpha;
    };
    // Worked: start 60, fadeIn 2, t 61 gives (61 - 60) / 2 = 0.5. Start 60, length 10, fadeOut 4,
    // t 69 gives (70 - 69) / 4 = 0.25. For 0, 4, 3, 3 at t 2, both ramps give 2/3.
    const std::vector<Case> cases = {
        {"fade-in at the effect's start, late in the song", 60, 10, 2, 0, 60, 0.0f},
        {"fade-in half way", 60, 10, 2, 0, 61, 0.5f},
        {"fade-in done", 60, 10, 2, 0, 62, 1.0f},
        {"between the fades", 60, 10, 2, 2, 65, 1.0f},
        {"fade-out begins", 60, 10, 0, 4, 66, 1.0f},
        {"fade-out three quarters down", 60, 10, 0, 4, 69, 0.25f},
        {"fade-out reaches 0 at the end", 60, 10, 0, 4, 70, 0.0f},
        {"no fades", 60, 10, 0, 0, 60, 1.0f},
        {"overlapping fades: the smaller wins on the way up", 0, 4, 3, 3, 1, 1.0f / 3.0f},
        {"overlapping fades: the smaller wins on the way down", 0, 4, 3, 3, 3, 1.0f / 3.0f},
        {"overlapping fades meet below 1", 0, 4, 3, 3, 2, 2.0f / 3.0f},
        {"a negative fade is no fade", 10, 10, -2, -2, 10, 1.0f},
        {"before the window it stays at 0", 10, 10, 2, 0, 9, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(linearFadeAlpha(c.t, c.start, c.length, c.fadeIn, c.fadeOut), c.alpha) << c.what;
    }
}
