/*
 * Checks EffectSwitches, which decides from muted and soloed EffectKeys whether an effect plays.
 * It also checks effectKeys, which names each effect by its resource id and its count among
 * earlier effects of that resource.
 */
#include "CEffect.h"
#include "CResourceEmpty.h"
#include "EffectSwitches.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(EffectSwitches, MuteAndSoloDecideWhichEffectsPlay) {
    // A key is a resource id and its occurrence: "flash" 0 and "flash" 1 are different effects.
    const EffectKey clear{"clear", 0}, sky{"sky", 0}, flash{"flash", 0}, secondFlash{"flash", 1};
    const std::vector<EffectKey> all = {clear, sky, flash, secondFlash};
    struct Case {
        const char* name;
        std::vector<EffectKey> muted;
        std::vector<EffectKey> soloed;
        std::vector<EffectKey> playing;
    };
    // Once anything is soloed, only soloed effects play, and a muted effect stays silent even when
    // soloed.
    const Case cases[] = {
        {"NothingSwitched", {}, {}, all},
        {"OneMuted", {flash}, {}, {clear, sky, secondFlash}},
        {"OneSoloed", {}, {sky}, {sky}},
        {"TwoSoloed", {}, {clear, sky}, {clear, sky}},
        {"MutedWinsOverSoloed", {sky}, {clear, sky}, {clear}},
        // Mute and solo name one effect of a resource, not all of them.
        {"SecondOfTwoMuted", {secondFlash}, {}, {clear, sky, flash}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectSwitches switches;
        // Each listed key is toggled once, which switches it on.
        for (const EffectKey& key : c.muted) switches.toggleMute(key);
        for (const EffectKey& key : c.soloed) switches.toggleSolo(key);
        std::vector<EffectKey> playing;
        for (const EffectKey& key : all) {
            if (switches.plays(key)) playing.push_back(key);
        }
        EXPECT_EQ(playing, c.playing);
        // allPlay holds exactly when nothing is muted or soloed.
        EXPECT_EQ(switches.allPlay(), c.muted.empty() && c.soloed.empty());
    }
}

// Toggling mute and solo twice each, interleaved, switches both off again.
TEST(EffectSwitches, SecondClickUndoes) {
    EffectSwitches switches;
    const EffectKey sky{"sky", 0};
    switches.toggleMute(sky);
    switches.toggleSolo(sky);
    switches.toggleMute(sky);
    switches.toggleSolo(sky);
    EXPECT_TRUE(switches.allPlay());
    EXPECT_TRUE(switches.plays(sky));
}

// The key counts the effects of the same resource in drawing order, so it does not move
// when other effects are added or removed.
TEST(EffectSwitches, KeysNameTheResourceAndItsOccurrence) {
    // The resources vector is declared first, so it outlives the effects that point into it
    // through get().
    std::vector<std::unique_ptr<CResourceEmpty>> resources;
    std::vector<std::unique_ptr<CEffect>> effects;
    for (const char* id : {"clear", "flash", "sky", "flash", "flash"}) {
        resources.push_back(std::make_unique<CResourceEmpty>());
        resources.back()->setId(id);
        effects.push_back(std::make_unique<CEffect>());
        effects.back()->setResource(resources.back().get());
    }
    // The three flash effects count 0, 1 and 2 in their order, and clear and sky are each 0.
    const std::vector<EffectKey> expected = {{"clear", 0}, {"flash", 0}, {"sky", 0}, {"flash", 1}, {"flash", 2}};
    EXPECT_EQ(effectKeys(effects), expected);
}

}  // namespace
