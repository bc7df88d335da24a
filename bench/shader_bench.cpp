// The shader type against the classic types doing the same work, as ratios of median frame
// times measured in one run (llvmpipe under Xvfb here), drawn offscreen at each size:
//   - a shader writing one colour against the colour plane (goal: at most 1.5 x);
//   - a post-process through "below" against an image stretched over the window
//     (goal: at most 2 x).
//   shader_bench [frames]     200 frames a measurement unless given
#include "CRender.h"
#include "CResource.h"
#include "CResourceFactory.h"
#include "DemoContext.h"

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the file is complete
// before its path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = (fs::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// A 256 × 256 24-bit TGA of colour ramps.
std::string benchPicture() {
    // The pixel bytes are appended after this header.
    std::string bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 24, 0};
    for (int y = 0; y < 256; ++y) {
        // Each pixel takes three bytes, made from x, y and x xor y, row by row, so 256 × 256 × 3
        // bytes follow the header.
        for (int x = 0; x < 256; ++x) bytes += {static_cast<char>(x), static_cast<char>(y), static_cast<char>(x ^ y)};
    }
    return writeFile("quorvane-shader-bench.tga", bytes);
}

// The label is printed, the keyword picks the resource type from the factory, and the parameters
// are set after the colour channels.
struct Subject {
    const char* what;
    const char* keyword;
    std::vector<std::pair<std::string, std::string>> params;
};

// A fresh resource is built, started and torn down for each measurement, so neither subject of a
// pair inherits the other's state.
double medianFrameMs(CRender& render, const Subject& subject, int frames) {
    DemoContext demo;
    std::unique_ptr<CResource> resource(CResourceFactory().createInstance(subject.keyword, ScriptFormat::Two));
    resource->setRenderer(&render);
    resource->setDemo(&demo);
    resource->setCustomBlending(-1);
    // All four channels are set to 1 first, so a subject's own parameters can still override them.
    for (const char* channel : {"r", "g", "b", "a"}) resource->setParam(channel, "1");
    for (const auto& [name, value] : subject.params) resource->setParam(name, value);
    resource->init();
    resource->setStartTime(0);
    resource->start();
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        // The clear colour cycles through 16 shades, so a pass reading "below" sees changing input
        // from frame to frame.
        const float grey = static_cast<float>(frame % 16) / 16.0f;
        glClearColor(grey, 1 - grey, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The first finish keeps the clear out of the timing; the second makes sure the drawing
        // play queued has finished before the clock is read.
        glFinish();
        const auto begin = std::chrono::steady_clock::now();
        resource->play(frame / 60.0f);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    resource->deInit();
    // A partial sort is enough to place the middle element: with 200 frames this is index 100, the
    // upper of the two middle values.
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[frames / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Anything other than a positive number, for example "0" or "abc", falls back to 200 frames,
    // so the median index is always valid.
    const int frames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 200;
    const std::string picture = benchPicture();
    const std::string colour = writeFile("quorvane-bench-colour.frag",
                                         "void mainImage(out vec4 c, in vec2 p) { c = vec4(0.2, 0.4, 0.6, 1.0); }\n");
    const std::string post = writeFile("quorvane-bench-post.frag",
                                       "void mainImage(out vec4 c, in vec2 p) {\n"
                                       "    c = texture(iChannel0, p / iResolution.xy).gbra;\n}\n");
    // Each row pairs a classic subject with the shader doing the same work, and the printed ratio
    // is shader time over classic time.
    const Subject pairs[][2] = {
        {{"colour plane", "colorplane", {}}, {"shader of one colour", "shader", {{"src", colour}}}},
        {{"image over the window", "image", {{"src", picture}, {"stretch", "yes"}}},
         {"shader through below", "shader", {{"src", post}, {"channel0", "below"}}}},
    };
    CRender render;
    render.setSize(640, 480);
    render.init();
    if (render.openWindow() < 0) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    // Each size is drawn offscreen at that size. For example, 0.400 ms classic against 0.500 ms
    // shader prints a ratio of 1.25.
    for (auto [width, height] : {std::pair{640, 480}, {1920, 1080}}) {
        if (!render.renderOffscreen(width, height)) return 1;
        for (const auto& pair : pairs) {
            const double classic = medianFrameMs(render, pair[0], frames);
            const double shader = medianFrameMs(render, pair[1], frames);
            std::printf("%dx%d  %-22s %8.3f ms  %-22s %8.3f ms  ratio %.2f\n", width, height, pair[0].what, classic,
                        pair[1].what, shader, shader / classic);
        }
    }
    render.deinit();
    return 0;
}
