// The development mode on the sample demo (640 x 480, llvmpipe under Xvfb here):
//
// SaveToFirstFrame/start/kept: a script-only save (the colour of the "night" plane) until
//   the first frame of the reloaded demo is on screen, the song playing from `start`
//   seconds; the time includes the wait for the save to settle and the frames drawn
//   meanwhile. `kept` 1 is the development mode as it runs (unchanged pictures come from
//   memory), 0 decodes every picture again, for comparison. load_ms: the unloading and
//   loading alone (with the rules, when they run). `rules` 1 runs the check's rules on each
//   version loaded, as `quorvane dev` does; 0 leaves them out.
// ScriptRules: the check's rules alone on the sample script, as run after each load.
// EditorFrame/time/panels: one whole frame of the session at a fixed song time (the demo
//   drawn offscreen and copied beside the panels), panels hidden (0, F1) or shown (1): the
//   panels' cost, which includes the timing of every effect the inspector lists.
// SetToFileWritten: a `set` of the night plane's red written into the sample script (read,
//   scanned, one value changed, written beside and renamed over it). Goal: under 5 ms.
// SetToNextFrame: the control channel's `set` of that colour until the next frame, which
//   shows it, has been presented; `reloads` must stay 0 (a colour needs no reload).
// Scrub: one frame of a drag on the timeline's ruler: a seek to the time under the mouse
//   (the demo started afresh there) and its frame; items_per_second is the scrub rate.
//
//   dev_session_bench [--benchmark_filter=...]     needs a display and a sound server
#include "DecodedPictureCache.h"
#include "DevScriptRules.h"
#include "DevSession.h"
#include "ScriptHistory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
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
    options.panels = false;
    if (state.range(2) == 1) options.scriptRules = devScriptProblems;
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
    ->ArgNames({"start", "kept", "rules"})
    ->Args({6, 1, 0})
    ->Args({36, 1, 0})
    ->Args({36, 1, 1})
    ->Args({36, 0, 0})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ScriptRules(benchmark::State& state) {
    sampleDemo();
    HeldDemo held;
    held.songSeconds = 60;
    for (auto _ : state) benchmark::DoNotOptimize(devScriptProblems(scriptPath, held));
}
BENCHMARK(ScriptRules)->Unit(benchmark::kMillisecond);

// A session on the sample demo at a song time that stands still, so every frame draws the
// same moment in full.
std::unique_ptr<DevSession> heldSession(double time, bool panels) {
    sampleDemo();
    DevOptions options;
    options.start = time;
    options.panels = panels;
    auto session = std::make_unique<DevSession>(options);
    session->demo().music.useManualClock();
    if (!session->start()) return nullptr;
    for (int frame = 0; frame < 20; ++frame) session->frame();
    return session;
}

void EditorFrame(benchmark::State& state) {
    const std::unique_ptr<DevSession> session = heldSession(static_cast<double>(state.range(0)), state.range(1) != 0);
    if (!session) return state.SkipWithError("the sample demo did not load");
    for (auto _ : state) {
        if (!session->frame()) return state.SkipWithError("the session ended");
    }
}
BENCHMARK(EditorFrame)
    ->ArgNames({"time", "panels"})
    ->ArgsProduct({{6, 36, 52}, {0, 1}})
    ->MinTime(3.0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void SetToFileWritten(benchmark::State& state) {
    SampleDemoCopy& demo = sampleDemo();
    ScriptHistory history(scriptPath);
    int sets = 0;
    for (auto _ : state) {
        const std::string red = sets++ % 2 ? "0.02" : "0.30";
        ScriptValueEdit edit;
        std::string problem;
        const bool written = history.apply(
            [&](const std::string& text, ScriptValueEdit& planned, std::string& why) {
                return planParamValue(text, {"night", 0}, "r", red, planned, why);
            },
            edit, problem);
        if (!written) return state.SkipWithError(problem.c_str());
    }
    demo.restore();
}
BENCHMARK(SetToFileWritten)->Unit(benchmark::kMillisecond);

void SetToNextFrame(benchmark::State& state) {
    const std::unique_ptr<DevSession> session = heldSession(6, true);
    if (!session) return state.SkipWithError("the sample demo did not load");
    const int reloadsBefore = session->reloadsShown();
    int sets = 0;
    for (auto _ : state) {
        ControlRequest request;
        request.kind = ControlRequest::Set;
        request.effect = "night";
        request.param = "r";
        request.value = sets++ % 2 ? "0.02" : "0.30";
        if (session->control(request).rfind("ok set", 0) != 0) return state.SkipWithError("the set was refused");
        if (!session->frame()) return state.SkipWithError("the session ended");
    }
    sampleDemo().restore();
    state.counters["reloads"] = session->reloadsShown() - reloadsBefore;
}
BENCHMARK(SetToNextFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

void Scrub(benchmark::State& state) {
    const std::unique_ptr<DevSession> session = heldSession(6, true);
    if (!session) return state.SkipWithError("the sample demo did not load");
    double time = 6;
    for (auto _ : state) {
        ControlRequest request;
        request.kind = ControlRequest::Seek;
        // A drag moves a few pixels a frame: a tenth of a second on the sample's ruler.
        time = time >= 60 ? 6 : time + 0.1;
        request.seconds = time;
        session->control(request);
        if (!session->frame()) return state.SkipWithError("the session ended");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Scrub)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
