#pragma once
#include "CResource.h"

#include <cstdio>
#include <string>
#include <vector>

// A resource that draws nothing and writes down every call it receives, in order, as
// short texts: "param a=1", "start 10..15" (with its start and end times), "play 12 alpha
// 0.5" (with the alpha it was given), "init", "deInit".
class RecordingResource : public CResource {
public:
    void play(float t) override { calls.push_back("play " + number(t) + " alpha " + number(alpha)); }
    void init() override { calls.push_back("init"); }
    void start() override { calls.push_back("start " + number(startTime) + ".." + number(endTime)); }
    void deInit() override { calls.push_back("deInit"); }
    void setParam(std::string name, std::string value) override {
        calls.push_back("param " + name + "=" + value);
        if (name == "blending") {
            customBlending = true;
            customBlendingIndex = static_cast<unsigned>(std::stoi(value));
        }
    }

    // The calls recorded since the last take, which forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;

private:
    static std::string number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
};
