#include "PlayCommand.h"

#include "CDemo.h"
#include "DemoFolderEntry.h"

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
