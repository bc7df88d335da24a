// What one frame of each resource type costs, in units of the picture quad: a 256 × 256
// picture stretched over the whole window by the "image" type at its defaults, measured
// first in the same run. Everything is drawn at 640 × 480 in the one context of the sample
// demo (llvmpipe here).
//
//   PictureQuad          the unit; it is also the image type at its defaults
//   Defaults/KEYWORD     a resource of the type alone, its parameters at their defaults,
//                        over a frame cleared to a different grey each time
//   Sample/TYPE          the sample demo's own frames (10 per second of song) in which an
//                        effect of the type plays, 40 of them at most spread over all; only
//                        that type's effects are timed, over everything the layers below
//                        them drew (the scenes, the terrain, the snow and the dot matrix
//                        need the sample's files and content, so they are timed only here)
//   SampleDemo/frames    every frame of the sample demo at 10 per second, whole
//
// Frames are drawn offscreen, as a capture draws them; QUORVANE_BENCH_TARGET=window draws
// them in the hidden window instead, as the player draws them. There every copy of the frame
// into a capture texture turns the picture upside down on the way (the window's rows run
// from the top), which the offscreen target's copies need not.
//
// Times are the process's processor time (llvmpipe's drawing threads included) between
// two glFinish calls, so that other programs on a busy machine do not count. Each
// benchmark reports its frames' median ("units"), 95th percentile ("p95_units") and
// maximum ("max_units") in picture quads; the time columns are milliseconds.
//
//   effect_frames [--benchmark_filter=REGEX] [DEMO_DIR]
//     DEMO_DIR: the sample demo's folder (default: the one made in the build tree)
//     QUORVANE_BENCH_FPS: frames per second of song for the sample's frames (default 10)
//     QUORVANE_BENCH_TARGET: "window" draws in the window instead of offscreen
#include "CDemo.h"
#include "CEffect.h"
#include "CResource.h"
#include "CResourceFactory.h"
#include "DemoContext.h"
#include "EffectHook.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

#ifndef QUORVANE_SAMPLE_DEMO
#define QUORVANE_SAMPLE_DEMO "demo"
#endif

namespace {

const int width = 640;
const int height = 480;
// Frames timed for a type at its defaults, and at most for a type in the sample.
const int defaultFrames = 100;
const size_t largestSampleFrames = 40;

const char* const defaultKeywords[] = {
    "colorplane",       "imagesequence",    "radialblur",    "radialblurimproved", "boxblur",
    "motionblur",       "distortripple",    "distortpolar",  "distortsine",        "filterhighpass",
    "filterlowpass",    "filterflipcolors", "filtermidtone", "filtermonotone",     "filterdithering",
    "psychowhitenoise", "psychoplasma",     "psychofire",    "psychocircles",      "sotgpoints",
};

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor seconds of `draw`, with the GL work queued before it finished first.
template <class Draw>
double timed(Draw draw) {
    glFinish();
    const double begin = processorSeconds();
    draw();
    glFinish();
    return processorSeconds() - begin;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

// The picture quad's median seconds; 0 until measured.
double pictureQuadSeconds = 0;

// Hands each frame's seconds to the benchmark and reports the frames in picture quads.
class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state) : state(state) {}
    void add(double seconds) {
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    double median() const { return percentile(times, 0.5); }
    ~FrameTimes() {
        const double unit = pictureQuadSeconds > 0 ? pictureQuadSeconds : median();
        state.counters["units"] = median() / unit;
        state.counters["p95_units"] = percentile(times, 0.95) / unit;
        state.counters["max_units"] = percentile(times, 1.0) / unit;
    }

private:
    benchmark::State& state;
    std::vector<double> times;
};

// A 256 × 256 uncompressed 24-bit TGA of colour ramps, for the picture types to draw.
std::string benchPicture() {
    const std::string path = (fs::temp_directory_path() / "quorvane-bench-picture.tga").string();
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 24, 0};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const char bgr[3] = {static_cast<char>(x), static_cast<char>(y), static_cast<char>(x ^ y)};
            out.write(bgr, 3);
        }
    }
    return path;
}

// Parameters beyond the defaults: the pictures need something to show.
std::vector<std::pair<std::string, std::string>> pictureParams(const std::string& keyword) {
    static const std::string picture = benchPicture();
    if (keyword == "image") return {{"src", picture}, {"stretch", "yes"}};
    if (keyword == "imagesequence") return {{"frame", picture}, {"frame", picture}, {"stretch", "yes"}};
    return {};
}

// A resource of the type on its own, at its defaults, drawn over a changing grey.
void drawAlone(benchmark::State& state, CDemo& demo, const std::string& keyword) {
    CResourceFactory factory;
    DemoContext context;
    std::unique_ptr<CResource> resource(factory.createInstance(keyword));
    resource->setRenderer(&demo.render);
    resource->setDemo(&context);
    resource->setCustomBlending(-1);
    for (const char* channel : {"r", "g", "b", "a"}) resource->setParam(channel, "1");
    for (const auto& [name, value] : pictureParams(keyword)) resource->setParam(name, value);
    resource->init();
    resource->setStartTime(0);
    resource->setEndTime(1e6f);
    resource->start();
    FrameTimes frames(state);
    int frame = 0;
    for (auto _ : state) {
        // Something for the effect to work on: a different grey every frame.
        const float grey = static_cast<float>(frame % 16) / 16.0f;
        glClearColor(grey, 1 - grey, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        frames.add(timed([&] { resource->play(frame / 60.0f); }));
        ++frame;
    }
    resource->deInit();
    if (keyword == "image" && pictureQuadSeconds == 0) pictureQuadSeconds = frames.median();
}

// Times the effects of one resource type while whole frames are drawn.
class TypeTimer : public EffectHook {
public:
    explicit TypeTimer(std::string type) : type(std::move(type)) {}
    void beforeEffect(const CEffect& effect) override {
        if (!ofType(effect)) return;
        glFinish();
        begin = processorSeconds();
    }
    void afterEffect(const CEffect& effect) override {
        if (!ofType(effect)) return;
        glFinish();
        seconds += processorSeconds() - begin;
    }
    double seconds = 0;

private:
    bool ofType(const CEffect& effect) const { return effect.resource && effect.resource->getType() == type; }
    std::string type;
    double begin = 0;
};

double sampleRate() {
    const char* asked = std::getenv("QUORVANE_BENCH_FPS");
    const double rate = asked ? std::atof(asked) : 0;
    return rate > 0 ? rate : 10;
}

bool drawsInWindow() {
    const char* target = std::getenv("QUORVANE_BENCH_TARGET");
    return target && std::string(target) == "window";
}

// The song times of the sample's frames, `rate` a second from 0 to the song's end.
std::vector<float> sampleFrameTimes(CDemo& demo) {
    std::vector<float> times;
    const double rate = sampleRate();
    const double length = demo.music.getLengthSeconds();
    for (int64_t frame = 0; frame / rate < length; ++frame) times.push_back(static_cast<float>(frame / rate));
    return times;
}

// The frames in which an effect of the type plays, at most largestSampleFrames of them,
// spread evenly over all.
std::vector<float> framesOfType(CDemo& demo, const std::string& type) {
    std::vector<float> playing;
    for (float t : sampleFrameTimes(demo)) {
        for (const auto& effect : demo.effects) {
            if (effect->resource && effect->resource->getType() == type && effect->isPlaying(t)) {
                playing.push_back(t);
                break;
            }
        }
    }
    if (playing.size() <= largestSampleFrames) return playing;
    std::vector<float> spread;
    for (size_t i = 0; i < largestSampleFrames; ++i) {
        spread.push_back(playing[i * playing.size() / largestSampleFrames]);
    }
    return spread;
}

void drawSampleType(benchmark::State& state, CDemo& demo, const std::vector<float>& times, const std::string& type) {
    FrameTimes frames(state);
    size_t next = 0;
    for (auto _ : state) {
        TypeTimer timer(type);
        demo.renderFrame(times[next], &timer);
        glFinish();
        frames.add(timer.seconds);
        next = (next + 1) % times.size();
    }
}

void drawSampleDemo(benchmark::State& state, CDemo& demo, const std::vector<float>& times) {
    FrameTimes frames(state);
    size_t next = 0;
    for (auto _ : state) {
        frames.add(timed([&] { demo.renderFrame(times[next]); }));
        next = (next + 1) % times.size();
    }
}

void registerAll(CDemo& demo) {
    // The picture quad first: every other figure is measured in it.
    benchmark::RegisterBenchmark("PictureQuad", [&demo](benchmark::State& state) { drawAlone(state, demo, "image"); })
        ->UseManualTime()
        ->Iterations(defaultFrames)
        ->Unit(benchmark::kMillisecond);
    for (const char* keyword : defaultKeywords) {
        benchmark::RegisterBenchmark((std::string("Defaults/") + keyword).c_str(),
                                     [&demo, keyword](benchmark::State& state) { drawAlone(state, demo, keyword); })
            ->UseManualTime()
            ->Iterations(defaultFrames)
            ->Unit(benchmark::kMillisecond);
    }
    std::map<std::string, bool> types;
    for (const auto& effect : demo.effects) {
        if (effect->resource) types[effect->resource->getType()] = true;
    }
    for (const auto& entry : types) {
        const std::string type = entry.first;
        const std::vector<float> times = framesOfType(demo, type);
        if (times.empty()) continue;
        benchmark::RegisterBenchmark(
            ("Sample/" + type).c_str(),
            [&demo, times, type](benchmark::State& state) { drawSampleType(state, demo, times, type); })
            ->UseManualTime()
            ->Iterations(static_cast<int64_t>(times.size()))
            ->Unit(benchmark::kMillisecond);
    }
    const std::vector<float> times = sampleFrameTimes(demo);
    benchmark::RegisterBenchmark("SampleDemo/frames",
                                 [&demo, times](benchmark::State& state) { drawSampleDemo(state, demo, times); })
        ->UseManualTime()
        ->Iterations(static_cast<int64_t>(times.size()))
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string demoDir = argc > 1 ? argv[1] : QUORVANE_SAMPLE_DEMO;
    fs::current_path(demoDir);
    DemoOptions options;
    options.manualClock = true;
    options.loadPause = 0;
    options.hiddenWindow = true;
    options.offscreen = !drawsInWindow();
    options.offscreenWidth = width;
    options.offscreenHeight = height;
    CDemo demo(-1, -1, options);
    if (demo.loadScript("data/script.xml") < 0) {
        std::fprintf(stderr, "the sample demo in %s could not be loaded\n", demoDir.c_str());
        return 1;
    }
    demo.startSongAt(0);
    registerAll(demo);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
