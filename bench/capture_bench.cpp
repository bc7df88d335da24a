// Capture against drawing alone: the sample demo's first 10 seconds at 60 fps, at
// 640 x 480 and 1920 x 1080, drawn offscreen (llvmpipe here). "draw only" draws the
// frames one after another, each flushed to the driver, and waits for the last
// (glFinish): nothing is read back, so the driver may draw a frame while the next one is
// being sent, as it may in a capture; "capture" is `quorvane capture -o` to an MP4, with
// read-back, conversion and encoding overlapped with drawing. The goal: capture at most
// 1.25 x draw only. The breakdown says where the capture's time went.
//
//   capture_bench [DEMO_DIR]     default: the sample demo made in the build tree
//
// A timing program rather than a Google Benchmark: each figure is one long run of 600
// frames, and the demo loads once per run, outside the timing.
#include "CDemo.h"
#include "CaptureRange.h"
#include "CaptureRun.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const double seconds = 10;
const char* const rate = "60";

// Seconds to draw every frame of the first `seconds` at `rate`, offscreen at the size.
double drawOnly(int width, int height) {
    DemoOptions options;
    options.manualClock = true;
    options.loadPause = 0;
    options.hiddenWindow = true;
    options.offscreen = true;
    options.offscreenWidth = width;
    options.offscreenHeight = height;
    CDemo demo(-1, -1, options);
    if (demo.loadScript("data/script.xml") < 0) return -1;
    FrameRate frameRate;
    parseFrameRate(rate, frameRate);
    const CaptureRange range = makeCaptureRange(0, seconds, frameRate, 44100);
    demo.startSongAt(0);
    const auto started = std::chrono::steady_clock::now();
    for (int64_t frame = 0; frame < range.frames; ++frame) {
        demo.renderFrame(static_cast<float>(range.frameTime(frame)));
        glFlush();
    }
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string demoDir = argc > 1 ? argv[1] : QUORVANE_SAMPLE_DEMO;
    fs::current_path(demoDir);
    const fs::path video = fs::temp_directory_path() / "quorvane-capture-bench.mp4";
    std::printf("%-10s %7s %12s %12s %7s | capture: %8s %8s %8s | writer: %8s %8s %8s\n", "size", "frames",
                "draw only s", "capture s", "ratio", "draw", "present", "(wait)", "busy", "convert", "encode");
    const int sizes[][2] = {{640, 480}, {1920, 1080}};
    for (const auto& size : sizes) {
        const double drawSeconds = drawOnly(size[0], size[1]);
        CaptureOptions options;
        options.videoPath = video.string();
        options.overwrite = true;
        options.width = size[0];
        options.height = size[1];
        options.to = seconds;
        parseFrameRate(rate, options.rate);
        CaptureTimings timings;
        if (drawSeconds < 0 || runCapture(options, &timings) != 0) {
            std::printf("the demo in %s could not be drawn or captured\n", demoDir.c_str());
            return 1;
        }
        const std::string sizeName = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        std::printf("%-10s %7lld %12.2f %12.2f %7.2f | capture: %8.2f %8.2f %8.2f | writer: %8.2f %8.2f %8.2f\n",
                    sizeName.c_str(), static_cast<long long>(timings.frames), drawSeconds, timings.totalSeconds,
                    timings.totalSeconds / drawSeconds, timings.drawSeconds, timings.presentSeconds,
                    timings.writerWaitSeconds, timings.writerBusySeconds, timings.conversionSeconds,
                    timings.encodingSeconds);
        std::fflush(stdout);
    }
    fs::remove(video);
    return 0;
}
