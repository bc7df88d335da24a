// The frame loop's own cost, without drawing: 100 effects, each with two modulated
// parameters, on resources whose play draws nothing. Three figures show where a frame's
// time goes: the whole renderFrame, the bands alone, and the effects alone.
#include "CDemo.h"
#include "CEffect.h"
#include "CResource.h"
#include "SilentResource.h"
#include "SongWriter.h"
#include "TestDemo.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The hundred effects share one resource, so the figures grow with the number of effects and their
// modifiers rather than with any drawing.
constexpr int effectCount = 100;

// A loaded demo on the manual clock with a one-minute song, and the 100 effects.
struct FrameLoopDemo {
    // Builds a throwaway demo folder with a one-minute tone song and a script with no resources
    // and an empty timeline, then fills the effects in by hand.
    FrameLoopDemo() : folder(fs::temp_directory_path() / "quorvane-frame-loop-bench") {
        fs::create_directories(folder / "data");
        writeToneSong((folder / "data/song.wav").string(), ToneSong{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 60.0});
        std::ofstream(folder / "data/script.xml")
            << R"(<script><config><param name="song" value="data/song.wav"/></config>)"
               R"(<resources/><timeline/></script>)";
        // The script path and the song parameter are both relative to "data/", so the working
        // folder has to be the demo folder before loading.
        fs::current_path(folder);
        DemoOptions options = testDemoOptions();
        options.hiddenWindow = true;
        demo = std::make_unique<CDemo>(-1, -1, options);
        // A failed load throws rather than timing a demo with no song.
        if (demo->loadScript("data/script.xml") != 0) throw std::runtime_error("the bench demo did not load");
        auto silent = std::make_unique<SilentResource>();
        silent->setId("silent");
        CResource* resource = silent.get();
        // The demo's resource list owns the silent resource, so the raw pointer handed to every
        // effect stays valid as long as the demo does.
        demo->resources.push_back(std::move(silent));
        for (int i = 0; i < effectCount; ++i) {
            auto effect = std::make_unique<CEffect>();
            effect->setResource(resource);
            effect->setFFT(demo->fft);
            effect->setResourceAttribute("level", "0.5");
            // Each effect scales "level" by band 0 and "speed" by band 3 of the demo's fft array,
            // so every play reads two modulated values.
            effect->setResourceAttributeModifier("level", "m#fft0");
            effect->setResourceAttribute("speed", "2");
            effect->setResourceAttributeModifier("speed", "m#fft3");
            demo->effects.push_back(std::move(effect));
        }
        // The song starts at 10 seconds, where each benchmark's t also starts.
        demo->startSongAt(10.0);
    }
    // The demo is destroyed before the folder is removed, so it no longer holds the song file;
    // removal errors are ignored because a destructor must not throw.
    ~FrameLoopDemo() {
        demo.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::unique_ptr<CDemo> demo;
};

FrameLoopDemo& frameLoopDemo() {
    // A function-local static is built on the first benchmark that asks for it, shared by all
    // three, and destroyed at exit.
    static FrameLoopDemo made;
    return made;
}

void WholeFrame(benchmark::State& state) {
    CDemo& demo = *frameLoopDemo().demo;
    float t = 10.0f;
    for (auto _ : state) {
        demo.renderFrame(t);
        // Each round is one frame at 60 frames a second, so 600 rounds cover 10 seconds of song.
        t += 1.0f / 60.0f;
    }
}
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);

void BandsOnly(benchmark::State& state) {
    CDemo& demo = *frameLoopDemo().demo;
    float t = 10.0f;
    for (auto _ : state) {
        // Only the band analysis, written into the same fft array that the effects read.
        demo.music.getFFTAt(t, demo.fft);
        t += 1.0f / 60.0f;
    }
}
BENCHMARK(BandsOnly)->Unit(benchmark::kMicrosecond);

void EffectsOnly(benchmark::State& state) {
    CDemo& demo = *frameLoopDemo().demo;
    float t = 10.0f;
    for (auto _ : state) {
        // Only the effects, reading whatever bands were last computed.
        for (const std::unique_ptr<CEffect>& effect : demo.effects) effect->play(t);
        t += 1.0f / 60.0f;
    }
}
BENCHMARK(EffectsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
