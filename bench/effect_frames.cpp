// Frame time of resource types: median milliseconds per frame over 200 frames (or the
// count given with QUORVANE_BENCH_FRAMES, for slow worst cases), default
// parameters (the pictures get a 256 × 256 picture, stretched over the window), at
// 640 × 480 and 1280 × 720 (llvmpipe under Xvfb here).
//
//   effect_frames [keyword ...]         the table for the given keywords (default: those below)
//   effect_frames WxH [keyword ...]     one size, one "keyword milliseconds" line per type
//
// A keyword may carry parameters of its own, to time a type at the far end of its bounds:
// "radialblur:times=1024", "psychocircles:num_x=1000:num_y=1000:num_vertex=1024:radio=1".
//
// Per-type state (spacings, read-back clocks, window sizes) belongs to a demo context that
// each measurement makes afresh; each size runs in a process of its own, in a window of
// that size.
#include "CRender.h"
#include "CResource.h"
#include "CResourceFactory.h"
#include "DemoContext.h"

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const defaultKeywords[] = {
    "distortripple", "distortpolar",     "distortsine",   "filterhighpass", "filterlowpass",
    "filterflipcolors", "filtermidtone", "filtermonotone", "filterdithering",
    "colorplane",       "image",         "imagesequence",  "radialblur",     "radialblurimproved",
    "boxblur",          "motionblur",
};
const int frames = [] {
    const char* count = std::getenv("QUORVANE_BENCH_FRAMES");
    const int wanted = count ? std::atoi(count) : 0;
    return wanted > 0 ? wanted : 200;
}();

// A 256 × 256 uncompressed 24-bit TGA of colour ramps, for the picture types to draw.
std::string benchPicture() {
    const std::string path = (std::filesystem::temp_directory_path() / "quorvane-bench-picture.tga").string();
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
std::vector<std::pair<std::string, std::string>> benchParams(const std::string& keyword) {
    static const std::string picture = benchPicture();
    if (keyword == "image") return {{"src", picture}, {"stretch", "yes"}};
    if (keyword == "imagesequence") return {{"frame", picture}, {"frame", picture}, {"stretch", "yes"}};
    return {};
}

// "keyword:name=value:name=value" split into the keyword and its parameters.
std::string splitParams(const std::string& spec, std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (true) {
        const std::string::size_type colon = spec.find(':', begin);
        parts.push_back(spec.substr(begin, colon - begin));
        if (colon == std::string::npos) break;
        begin = colon + 1;
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string::size_type equals = parts[i].find('=');
        if (equals != std::string::npos) params.emplace_back(parts[i].substr(0, equals), parts[i].substr(equals + 1));
    }
    return parts[0];
}

double medianFrameMs(CRender& render, CResourceFactory& factory, const std::string& spec) {
    std::vector<std::pair<std::string, std::string>> ownParams;
    const std::string keyword = splitParams(spec, ownParams);
    DemoContext demo;
    std::unique_ptr<CResource> resource(factory.createInstance(keyword));
    resource->setRenderer(&render);
    resource->setDemo(&demo);
    resource->setCustomBlending(-1);
    for (const char* channel : {"r", "g", "b", "a"}) resource->setParam(channel, "1");
    for (const auto& [name, value] : benchParams(keyword)) resource->setParam(name, value);
    for (const auto& [name, value] : ownParams) resource->setParam(name, value);
    resource->init();
    resource->setStartTime(0);
    resource->setEndTime(frames / 60.0f);
    resource->start();
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        // Something for the effect to work on: a different grey every frame.
        const float grey = static_cast<float>(frame % 16) / 16.0f;
        glClearColor(grey, 1 - grey, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const auto begin = std::chrono::steady_clock::now();
        resource->play(frame / 60.0f);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        render.swapBuffers();
    }
    resource->deInit();
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[frames / 2];
}

int measureOneSize(int width, int height, const std::vector<std::string>& keywords) {
    CRender render;
    render.setSize(width, height);
    if (!render.init()) return 1;
    render.openWindow();
    if (!render.windowOpened) {
        std::fprintf(stderr, "no %dx%d window\n", width, height);
        return 1;
    }
    render.window.setSwapInterval(0);
    CResourceFactory factory;
    for (const std::string& keyword : keywords) {
        std::printf("%s %.3f\n", keyword.c_str(), medianFrameMs(render, factory, keyword));
        std::fflush(stdout);
    }
    render.deinit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    int first = 1;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2) first = 2;
    std::vector<std::string> keywords(argv + first, argv + argc);
    if (keywords.empty()) keywords.assign(std::begin(defaultKeywords), std::end(defaultKeywords));
    if (width > 0) return measureOneSize(width, height, keywords);

    const std::pair<int, int> sizes[] = {{640, 480}, {1280, 720}};
    std::map<std::string, std::vector<std::string>> figures;
    for (const auto& [w, h] : sizes) {
        std::string command = std::string(argv[0]) + " " + std::to_string(w) + "x" + std::to_string(h);
        for (const std::string& keyword : keywords) command += " " + keyword;
        FILE* run = popen(command.c_str(), "r");
        if (!run) return 1;
        char name[128];
        double ms;
        while (std::fscanf(run, "%127s %lf", name, &ms) == 2) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", ms);
            figures[name].push_back(text);
        }
        if (pclose(run) != 0) return 1;
    }
    std::printf("%-22s %12s %12s\n", "keyword", "640x480 ms", "1280x720 ms");
    for (const std::string& keyword : keywords) {
        const std::vector<std::string>& row = figures[keyword];
        std::printf("%-22s %12s %12s\n", keyword.c_str(), row.size() > 0 ? row[0].c_str() : "-",
                    row.size() > 1 ? row[1].c_str() : "-");
    }
    return 0;
}
