#include "PlayCommand.h"

#include "CDemo.h"
#include "DemoFolderEntry.h"
#include "InterruptWatch.h"

#include <iostream>

int runPlay(const PlayOptions& options) {
    if (!enterDemoFolder(options.demoDir)) return 1;
    // Taken before the sound library starts, which would otherwise swallow Ctrl-C: loading
    // and playing both end as Escape ends them, the log written to its end.
    const InterruptWatch interrupt;
    DemoOptions demoOptions;
    demoOptions.startAt = options.start;
    demoOptions.interrupt = &interrupt;
    CDemo demo(-1, -1, demoOptions);
    const bool loaded = demo.loadScript("data/script.xml") >= 0;
    while (loaded && !interrupt.requested() && demo.display()) {}
    if (interrupt.requested()) {
        std::cout << "quorvane: interrupted: the demo ends" << std::endl;
        return interruptedStatus;
    }
    return loaded ? 0 : 1;
}
