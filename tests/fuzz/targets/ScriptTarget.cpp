#include "CDemo.h"
#include "FuzzBytes.h"
#include "FuzzDemoFolder.h"
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int framesPlayed = 3;
// The sample demo's length and a little more: seeds made from it reach every section.
constexpr double latestFrame = 80;

// One demo for the whole run, as the development mode keeps one: its hidden window and
// OpenGL context are made once, and every input loads into it and is unloaded after.
CDemo& fuzzDemo() {
    static const std::unique_ptr<CDemo> demo = [] {
        // The player reads data/ from the working directory.
        if (chdir(fuzzDemoFolder().c_str()) != 0) std::perror("fuzz demo folder");
        DemoOptions options;
        options.manualClock = true;
        options.loadPause = 0;
        options.showLoader = false;
        options.hiddenWindow = true;
        auto made = std::make_unique<CDemo>(-1, -1, options);
        // Hours of loads would fill the disk with the trace log.
        made->setLogging(false);
        return made;
    }();
    return *demo;
}

}  // namespace

// The input: three song times, then the script. Loaded as the player loads it, three frames
// drawn at those times, then unloaded as the development mode unloads before a reload.
int fuzzScript(const uint8_t* data, std::size_t size) {
    FuzzBytes input(data, size);
    float times[framesPlayed];
    for (float& time : times) time = static_cast<float>(input.takeBetween(0, latestFrame));
    CDemo& demo = fuzzDemo();
    writeFuzzFile("data/script.xml", input.rest());
    if (demo.loadScript("data/script.xml") == 0) {
        demo.startSongAt(times[0]);
        for (const float time : times) demo.renderFrame(time);
    }
    demo.unload();
    return 0;
}
