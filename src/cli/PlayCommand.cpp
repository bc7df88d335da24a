#include "PlayCommand.h"

#include "CDemo.h"

#include <filesystem>
#include <iostream>

bool enterDemoFolder(const std::string& demoDir) {
    if (demoDir.empty()) return true;
    std::error_code failure;
    std::filesystem::current_path(demoDir, failure);
    if (failure) {
        std::cout << "quorvane: cannot enter the demo folder " << demoDir << ": " << failure.message() << std::endl;
        return false;
    }
    return true;
}

int runPlay(const PlayOptions& options) {
    if (!enterDemoFolder(options.demoDir)) return 1;
    DemoOptions demoOptions;
    demoOptions.startAt = options.start;
    CDemo demo(-1, -1, demoOptions);
    if (demo.loadScript("data/script.xml") < 0) return 1;
    while (demo.display()) {
    }
    return 0;
}
