// The development mode on the sample demo (640 x 480, llvmpipe under Xvfb here):
//
// SaveToFirstFrame/start/kept: a script-only save (the colour of the "night" plane) until
//   the first frame of the reloaded demo is on screen, the song playing from `start`
//   seconds; the time includes the wait for the save to settle and the frames drawn
//   meanwhile. `kept` 1 is the development mode as it runs (unchanged pictures come from
//   memory), 0 decodes every picture again, for comparison. load_ms: the unloading and
//   loading alone.
// Frame/time/overlay: one whole frame of the session at a fixed song time, overlay hidden
//   (0) or shown (1); shown includes the timing of every effect that the overlay lists.
//
//   dev_session_bench [--benchmark_filter=...]     needs a display and a sound server
#include "DecodedPictureCache.h"
#include "DevSession.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const scriptPath = "data/script.xml";
const std::string nightColour = R"(id="night" r="0.02")";

// A copy of the sample demo to save scripts into, entered as the working directory.
class SampleDemoCopy {
public:
    SampleDemoCopy() : folder(fs::temp_directory_path() / "quorvane-dev-session-bench") {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(QUORVANE_SAMPLE_DEMO) / "data", folder / "data", fs::copy_options::recursive);
        fs::current_path(folder);
        std::ifstream in(scriptPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        original = text.str();
        if (original.find(nightColour) == std::string::npos) throw std::runtime_error("no night plane to recolour");
    }
    ~SampleDemoCopy() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder, ignored);
    }

    // Saves the script with the night plane's red at `red` ("0.30"), as an editor saves.
    void saveWithNightRed(const std::string& red) const {
        std::string text = original;
        text.replace(text.find(nightColour), nightColour.size(), R"(id="night" r=")" + red + R"(")");
        std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << text;
    }
    void restore() const { std::ofstream(scriptPath, std::ios::binary | std::ios::trunc) << original; }

private:
    fs::path folder;
    std::string original;
};

SampleDemoCopy& sampleDemo() {
    static SampleDemoCopy copy;
    return copy;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SaveToFirstFrame(benchmark::State& state) {
    SampleDemoCopy& demo = sampleDemo();
    DevOptions options;
    options.start = static_cast<double>(state.range(0));
    options.overlay = false;
    DevSession session(options);
    if (!session.start()) {
        state.SkipWithError("the sample demo did not load");
        return;
    }
    if (state.range(1) == 0) keepDecodedPictures(false);
    // The first frames of a section make their textures; the saves come after.
    for (int frame = 0; frame < 20; ++frame) session.frame();
    double loadSeconds = 0;
    int saves = 0;
    for (auto _ : state) {
        demo.saveWithNightRed(saves % 2 ? "0.02" : "0.30");
        const auto saved = std::chrono::steady_clock::now();
        const int before = session.reloadsShown();
        while (session.reloadsShown() == before) {
            if (!session.frame() || secondsSince(saved) > 10) {
                state.SkipWithError("the saved script did not show");
                demo.restore();
                return;
            }
        }
        state.SetIterationTime(secondsSince(saved));
        loadSeconds += session.lastLoadSeconds();
        ++saves;
    }
    demo.restore();
    state.counters["load_ms"] = saves ? 1000 * loadSeconds / saves : 0;
}
BENCHMARK(SaveToFirstFrame)
    ->ArgNames({"start", "kept"})
    ->Args({6, 1})
    ->Args({36, 1})
    ->Args({36, 0})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Frame(benchmark::State& state) {
    sampleDemo();
    const double time = static_cast<double>(state.range(0));
    DevOptions options;
    options.start = time;
    options.overlay = state.range(1) != 0;
    DevSession session(options);
    // The song stands at `time`, so every frame draws the same moment in full.
    session.demo().music.useManualClock();
    if (!session.start()) {
        state.SkipWithError("the sample demo did not load");
        return;
    }
    for (int frame = 0; frame < 20; ++frame) session.frame();
    for (auto _ : state) {
        if (!session.frame()) {
            state.SkipWithError("the session ended");
            return;
        }
    }
    state.counters["song_time"] = session.frameTime();
}
BENCHMARK(Frame)
    ->ArgNames({"time", "overlay"})
    ->ArgsProduct({{6, 36, 52}, {0, 1}})
    ->MinTime(3.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
