#pragma once
#include "EffectHook.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Times every effect of every frame: the GL work queued before an effect is finished
// before its clock starts, and its own work before the clock stops, so each reading is
// that effect's drawing alone. One CSV row per effect per frame; at the end, a table of
// the effects that cost most.
class EffectProfiler : public EffectHook {
public:
    // `effects` in the demo's drawing order; the CSV's header goes to `csv` at once.
    EffectProfiler(const std::vector<std::unique_ptr<CEffect>>& effects, std::ostream& csv);

    // Before the effects of frame `frame`, drawn at song time `time`.
    void beginFrame(int64_t frame, double time);
    void beforeEffect(const CEffect& effect) override;
    void afterEffect(const CEffect& effect) override;

    // The `rows` effects that took the most time in all, most first: id, type keyword,
    // layer, start, frames and times, in columns as wide as their entries (long ids shortened).
    void writeTopCosts(std::ostream& out, size_t rows) const;

private:
    struct EffectCost {
        size_t position;
        std::string id;
        std::string type;
        unsigned layer;
        float start;
        double totalMs = 0;
        int64_t frames = 0;
    };

    std::ostream& csv;
    std::vector<EffectCost> costs;
    std::map<const CEffect*, size_t> positions;
    int64_t frame = 0;
    double time = 0;
    std::chrono::steady_clock::time_point effectStarted;
};
