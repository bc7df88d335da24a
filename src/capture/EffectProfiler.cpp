#include "EffectProfiler.h"

#include "CEffect.h"
#include "CResource.h"
#include "ShownText.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// A CSV field: quoted, with quotes doubled, when it holds a separator or a quote.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

EffectProfiler::EffectProfiler(const std::vector<std::unique_ptr<CEffect>>& effects, std::ostream& csv) : csv(csv) {
    for (size_t position = 0; position < effects.size(); ++position) {
        CEffect& effect = *effects[position];
        EffectCost cost;
        cost.position = position;
        cost.id = effect.resource ? effect.resource->getId() : "";
        cost.type = effect.resource ? effect.resource->getType() : "";
        cost.layer = effect.layer;
        cost.start = effect.startTime;
        positions[&effect] = costs.size();
        costs.push_back(cost);
    }
    csv << "frame,time,effect,id,type,layer,milliseconds\n";
}

void EffectProfiler::beginFrame(int64_t frameNumber, double frameTime) {
    frame = frameNumber;
    time = frameTime;
}

void EffectProfiler::beforeEffect(const CEffect&) {
    glFinish();
    effectStarted = std::chrono::steady_clock::now();
}

void EffectProfiler::afterEffect(const CEffect& effect) {
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - effectStarted).count();
    const auto found = positions.find(&effect);
    if (found == positions.end()) return;
    EffectCost& cost = costs[found->second];
    cost.totalMs += ms;
    ++cost.frames;
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%.6f", time);
    csv << frame << ',' << numbers << ',' << cost.position << ',' << csvField(cost.id) << ',' << csvField(cost.type)
        << ',' << cost.layer << ',';
    std::snprintf(numbers, sizeof numbers, "%.3f", ms);
    csv << numbers << '\n';
}

void EffectProfiler::writeTopCosts(std::ostream& out, size_t rows) const {
    std::vector<const EffectCost*> played;
    double allMs = 0;
    for (const EffectCost& cost : costs) {
        if (cost.frames == 0) continue;
        played.push_back(&cost);
        allMs += cost.totalMs;
    }
    std::stable_sort(played.begin(), played.end(),
                     [](const EffectCost* a, const EffectCost* b) { return a->totalMs > b->totalMs; });
    if (played.size() > rows) played.resize(rows);
    if (played.empty()) {
        out << "No effect played." << std::endl;
        return;
    }
    char line[256];
    std::snprintf(line, sizeof line, "Effects that cost most (%.1f s of drawing in all):", allMs / 1000);
    out << line << '\n';
    std::snprintf(line, sizeof line, "  %-6s %-20s %-24s %5s %8s %7s %10s %9s %6s", "effect", "id", "type", "layer",
                  "start", "frames", "total ms", "ms/frame", "share");
    out << line << '\n';
    for (const EffectCost* cost : played) {
        std::snprintf(line, sizeof line, "  %-6zu %-20s %-24s %5u %8.2f %7lld %10.1f %9.3f %5.1f%%", cost->position,
                      cost->id.c_str(), cost->type.c_str(), cost->layer, cost->start,
                      static_cast<long long>(cost->frames), cost->totalMs, cost->totalMs / cost->frames,
                      allMs > 0 ? 100 * cost->totalMs / allMs : 0.0);
        out << shownText(line) << '\n';
    }
    out << std::flush;
}
