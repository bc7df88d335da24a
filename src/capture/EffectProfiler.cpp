/*
 * Keeps one cost record per effect, in drawing order, found from the effect's address, so each
 * timing taken between beforeEffect and afterEffect both adds a CSV row and adds to that effect's
 * totals. beginFrame has to come before a frame's effects, because every row carries the frame
 * number and time it stored. writeTopCosts reads the totals at the end and prints a table, sorted
 * by total time, of the effects that ran at least once.
 */
#include "EffectProfiler.h"

#include "CEffect.h"
#include "CResource.h"
#include "ResourceKeyword.h"
#include "ShownText.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// A CSV field: quoted, with quotes doubled, when it holds a separator or a quote.
std::string csvField(const std::string& text) {
    // For example, say,hi is written as "say,hi", and a"b as "a""b".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Ids longer than this keep their start and end around "...", so a generated id does not
// push the table's numbers off the screen.
const size_t kLongestShownId = 40;

std::string shownId(const std::string& id) {
    if (id.size() <= kLongestShownId) return id;
    const size_t kept = kLongestShownId - 3;
    // For a 50-byte id: kept is 37, headEnd is 19 and tailStart is 32, so 19 bytes, "..." and the
    // last 18 bytes make exactly 40.
    size_t headEnd = kept - kept / 2;
    size_t tailStart = id.size() - kept / 2;
    // Never inside a UTF-8 character.
    while (headEnd > 0 && (static_cast<unsigned char>(id[headEnd]) & 0xC0) == 0x80) --headEnd;
    while (tailStart < id.size() && (static_cast<unsigned char>(id[tailStart]) & 0xC0) == 0x80) ++tailStart;
    return id.substr(0, headEnd) + "..." + id.substr(tailStart);
}

std::string padded(const std::string& text, size_t width) {
    // Text already at least as wide is returned unchanged, so a long entry widens its column
    // rather than being cut.
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

}  // namespace

EffectProfiler::EffectProfiler(const std::vector<std::unique_ptr<CEffect>>& effects, std::ostream& csv) : csv(csv) {
    for (size_t position = 0; position < effects.size(); ++position) {
        CEffect& effect = *effects[position];
        EffectCost cost;
        cost.position = position;
        cost.id = effect.resource ? effect.resource->getId() : "";
        cost.type = effect.resource ? resourceKeyword(*effect.resource) : "";
        cost.layer = effect.layer;
        cost.start = effect.startTime;
        // Looked up by address in afterEffect. An effect added after construction is still timed
        // there but gets no row and no totals.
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
    // Waits for the GPU to finish earlier queued work, so that work is not counted against this
    // effect.
    glFinish();
    effectStarted = std::chrono::steady_clock::now();
}

void EffectProfiler::afterEffect(const CEffect& effect) {
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - effectStarted).count();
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
    // The list is cut after sorting, so the rows kept are the costliest ones.
    if (played.size() > rows) played.resize(rows);
    if (played.empty()) {
        out << "No effect played." << std::endl;
        return;
    }
    char line[256];
    std::snprintf(line, sizeof line, "Effects that cost most (%.1f s of drawing in all):", allMs / 1000);
    out << line << '\n';
    // The id and type columns are as wide as their longest entry.
    std::vector<std::string> ids;
    // These starting widths match the headers "id" and "type".
    size_t idWidth = 2, typeWidth = 4;
    for (const EffectCost* cost : played) {
        ids.push_back(shownId(shownText(cost->id)));
        idWidth = std::max(idWidth, ids.back().size());
        typeWidth = std::max(typeWidth, cost->type.size());
    }
    std::snprintf(line, sizeof line, " %5s %8s %7s %10s %9s %6s", "layer", "start", "frames", "total ms", "ms/frame",
                  "share");
    out << "  " << padded("id", idWidth) << ' ' << padded("type", typeWidth) << line << '\n';
    for (size_t row = 0; row < played.size(); ++row) {
        const EffectCost* cost = played[row];
        // The share is taken of allMs, which sums every effect that played. The shown rows can
        // therefore add up to less than 100%. ms/frame never divides by zero, because effects with
        // no frames were left out.
        std::snprintf(line, sizeof line, " %5u %8.2f %7lld %10.1f %9.3f %5.1f%%", cost->layer, cost->start,
                      static_cast<long long>(cost->frames), cost->totalMs, cost->totalMs / cost->frames,
                      allMs > 0 ? 100 * cost->totalMs / allMs : 0.0);
        out << "  " << padded(ids[row], idWidth) << ' ' << padded(cost->type, typeWidth) << line << '\n';
    }
    out << std::flush;
}
