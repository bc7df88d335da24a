// What format 2's music values cost at load: analysing the whole sample song (its bands'
// loudest values and their onsets), against decoding it. Both run on the 74-second sample
// song; after the run the analysis is printed as a share of the decoding.
#include "CSoundStream.h"
#include "SongAnalysis.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int mixingRate = 44100;
const int mixingChannels = 2;

std::string sampleSong() {
    return std::string(QUORVANE_SAMPLE_DEMO) + "/data/song.ogg";
}

void DecodeSong(benchmark::State& state) {
    for (auto _ : state) {
        CSoundStream stream;
        if (decodeSong(sampleSong(), mixingRate, mixingChannels, stream) != 0) {
            throw std::runtime_error("the sample song does not decode: " + sampleSong());
        }
        benchmark::DoNotOptimize(stream.samples.data());
    }
}
BENCHMARK(DecodeSong)->Unit(benchmark::kMillisecond);

void AnalyseSong(benchmark::State& state) {
    CSoundStream stream;
    if (decodeSong(sampleSong(), mixingRate, mixingChannels, stream) != 0) {
        throw std::runtime_error("the sample song does not decode: " + sampleSong());
    }
    std::size_t onsets = 0;
    for (auto _ : state) {
        const SongAnalysis analysis =
            analyseSong(stream.samples.data(), stream.channels, stream.frameCount(), mixingRate);
        onsets = analysis.onsets[0].size();
        benchmark::DoNotOptimize(onsets);
    }
    state.counters["band0_onsets"] = static_cast<double>(onsets);
}
BENCHMARK(AnalyseSong)->Unit(benchmark::kMillisecond);

// The table as usual, then the analysis over the decoding in CPU time (the machine may be
// shared), the median when repetitions are asked for.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    ShareReporter() : ConsoleReporter(OO_Tabular) {}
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
        if (!cpuTimes.count("DecodeSong") || !cpuTimes.count("AnalyseSong")) return;
        std::printf("AnalyseSong / DecodeSong (CPU time): %.3f\n", cpuTimes["AnalyseSong"] / cpuTimes["DecodeSong"]);
    }

private:
    std::map<std::string, double> cpuTimes;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
