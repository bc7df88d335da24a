/*
 * Maps each tracked effect's pointer to its drawing position, which gives both its key for mute
 * and solo and its slot in the timings. Timing brackets each effect with glFinish and a steady
 * clock. beginFrame zeroes the last times, so an effect that is not drawn reads 0.
 */
#include "EffectMonitor.h"

#include <GL/gl.h>

void EffectMonitor::track(const std::vector<std::unique_ptr<CEffect>>& effects) {
    keysInOrder = effectKeys(effects);
    positions.clear();
    for (size_t position = 0; position < effects.size(); ++position) positions[effects[position].get()] = position;
    lastTimes.assign(effects.size(), 0.0);
}

void EffectMonitor::beginFrame(bool timed) {
    timing = timed;
    lastTimes.assign(lastTimes.size(), 0.0);
}

bool EffectMonitor::shouldPlay(const CEffect& effect) {
    const auto found = positions.find(&effect);
    // An effect not tracked since the last load always plays.
    return found == positions.end() || switches.plays(keysInOrder[found->second]);
}

void EffectMonitor::beforeEffect(const CEffect&) {
    if (!timing) return;
    glFinish();
    effectStarted = std::chrono::steady_clock::now();
}

void EffectMonitor::afterEffect(const CEffect& effect) {
    if (!timing) return;
    glFinish();
    const auto found = positions.find(&effect);
    // An effect that is not tracked is waited for but its time is not stored.
    if (found == positions.end()) return;
    lastTimes[found->second] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - effectStarted).count();
}
