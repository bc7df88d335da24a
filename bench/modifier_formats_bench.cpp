// The modifiers' cost per frame in both script formats: 100 effects with one modifier each,
// on a resource that draws nothing. Format 1 formats and reads one word per modifier per
// frame; format 2 runs byte code compiled at load. After the run, each format-2 figure is
// printed as a ratio of format 1's.
#include "CEffect.h"
#include "SilentResource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int effectCount = 100;

// The timeline of one format: 100 effects over a whole song, one modifier on "level" each.
struct ModifiedEffects {
    ModifiedEffects(ScriptFormat format, const char* modifier) {
        for (int i = 0; i < effectCount; ++i) {
            auto effect = std::make_unique<CEffect>();
            effect->setResource(&resource);
            effect->setFFT(bands);
            effect->setScriptFormat(format);
            effect->setResourceAttribute("level", "0.5");
            effect->setResourceAttributeModifier("level", modifier);
            if (!effect->compileModifiers().empty()) {
                throw std::runtime_error(std::string("the modifier does not compile: ") + modifier);
            }
            effects.push_back(std::move(effect));
        }
    }
    // One frame at song time t, band 0 changing as music does.
    void frame(float t) {
        bands[0] = 0.01f + 0.05f * (t - static_cast<int>(t));
        for (const std::unique_ptr<CEffect>& effect : effects) effect->play(t);
    }
    SilentResource resource;
    float bands[512] = {};
    std::vector<std::unique_ptr<CEffect>> effects;
};

void runFrames(benchmark::State& state, ScriptFormat format, const char* modifier) {
    ModifiedEffects timeline(format, modifier);
    float t = 10.0f;
    for (auto _ : state) {
        timeline.frame(t);
        t += 1.0f / 60.0f;
    }
    state.SetItemsProcessed(state.iterations() * effectCount);
}

// The one thing format 1 can say: the static value times band 0.
void Format1Band(benchmark::State& state) {
    runFrames(state, ScriptFormat::One, "m#fft0");
}
BENCHMARK(Format1Band)->Unit(benchmark::kMicrosecond);

// The same value in format 2.
void Format2Band(benchmark::State& state) {
    runFrames(state, ScriptFormat::Two, "base * band0");
}
BENCHMARK(Format2Band)->Unit(benchmark::kMicrosecond);

// What format 2 is for: an offset, a gain and a clamp.
void Format2Clamped(benchmark::State& state) {
    runFrames(state, ScriptFormat::Two, "clamp(base * (1 + 4*band0), 0, 1)");
}
BENCHMARK(Format2Clamped)->Unit(benchmark::kMicrosecond);

// Prints the table as usual, then the ratios to format 1 in CPU time (the machine may be
// shared, so wall time says less), taking the median when repetitions are asked for.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && !medians.count(name)) cpuTimes[name] = run.GetAdjustedCPUTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                cpuTimes[name] = run.GetAdjustedCPUTime();
                medians.insert(name);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto format1 = cpuTimes.find("Format1Band");
        if (format1 == cpuTimes.end()) return;
        for (const auto& [name, time] : cpuTimes) {
            if (name == format1->first) continue;
            std::printf("%s / Format1Band (CPU time): %.2f\n", name.c_str(), time / format1->second);
        }
    }

private:
    std::map<std::string, double> cpuTimes;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
