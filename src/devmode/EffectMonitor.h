#pragma once
#include "EffectHook.h"
#include "EffectSwitches.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

// Steers and watches the effects of each frame: mute and solo decide which play, and
// while the inspector shows them each one's drawing is timed. Timing finishes the OpenGL
// work queued before an effect and its own, so each reading is that effect's alone; it
// costs the overlap of CPU and GPU work, so it happens only while someone looks.
class EffectMonitor : public EffectHook {
public:
    explicit EffectMonitor(const EffectSwitches& switches) : switches(switches) {}

    // After every load: the effects of the demo now, in drawing order.
    void track(const std::vector<std::unique_ptr<CEffect>>& effects);
    // Before the effects of a frame; `timed` times each of them.
    void beginFrame(bool timed);

    bool shouldPlay(const CEffect& effect) override;
    void beforeEffect(const CEffect& effect) override;
    void afterEffect(const CEffect& effect) override;

    const std::vector<EffectKey>& keys() const { return keysInOrder; }
    // Milliseconds each effect took in the last frame drawn; 0 for one that did not play
    // or was not timed.
    const std::vector<double>& milliseconds() const { return lastTimes; }

private:
    const EffectSwitches& switches;
    std::vector<EffectKey> keysInOrder;
    std::map<const CEffect*, size_t> positions;
    std::vector<double> lastTimes;
    bool timing = false;
    std::chrono::steady_clock::time_point effectStarted;
};
