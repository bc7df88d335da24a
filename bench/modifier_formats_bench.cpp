// The modifiers' cost per frame in both script formats: 100 effects with one modifier each,
// on a resource that draws nothing. Format 1 formats and reads one word per modifier per
// frame; format 2 runs byte code compiled at load. After the run, each format-2 figure is
// printed as a ratio of format 1's, and the tracks' as a ratio of the plain format 2 band's.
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
constexpr int keysPerTrack = 50;

// One track per effect ("track0" ...), 50 keys each over 1000 seconds of song, every kind
// of interpolation in turn.
void addTracks(TrackSet& tracks) {
    const Interpolation kinds[] = {Interpolation::Linear, Interpolation::Smooth, Interpolation::Ramp,
                                   Interpolation::Step};
    for (int track = 0; track < effectCount; ++track) {
        std::vector<TrackKey> keys;
        for (int key = 0; key < keysPerTrack; ++key) {
            keys.push_back({key * 20.0, static_cast<double>((key * 7 + track) % 11) / 10.0, kinds[key % 4]});
        }
        tracks.add("track" + std::to_string(track), keys);
    }
}

// The timeline of one format: 100 effects over a whole song, one modifier on "level" each.
struct ModifiedEffects {
    // A modifier with "%d" in it reads the effect's number there.
    ModifiedEffects(ScriptFormat format, const std::string& modifier) {
        addTracks(tracks);
        for (int i = 0; i < effectCount; ++i) {
            auto effect = std::make_unique<CEffect>();
            effect->setResource(&resource);
            effect->setFFT(bands);
            effect->setScriptFormat(format);
            effect->setTracks(&tracks);
            effect->setResourceAttribute("level", "0.5");
            std::string numbered = modifier;
            const std::string::size_type mark = numbered.find("%d");
            if (mark != std::string::npos) numbered.replace(mark, 2, std::to_string(i));
            effect->setResourceAttributeModifier("level", numbered);
            if (!effect->compileModifiers().empty()) {
                throw std::runtime_error("the modifier does not compile: " + numbered);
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
    TrackSet tracks;
    std::vector<std::unique_ptr<CEffect>> effects;
};

void runFrames(benchmark::State& state, ScriptFormat format, const std::string& modifier) {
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

// The static value times a track of 50 keys, each effect its own track: against Format2Band,
// what a keyframed value costs over a band.
void Format2Track(benchmark::State& state) {
    runFrames(state, ScriptFormat::Two, "base * track%d");
}
BENCHMARK(Format2Track)->Unit(benchmark::kMicrosecond);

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
        const auto band = cpuTimes.find("Format2Band");
        const auto track = cpuTimes.find("Format2Track");
        if (band != cpuTimes.end() && track != cpuTimes.end()) {
            std::printf("Format2Track / Format2Band (CPU time): %.2f\n", track->second / band->second);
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
