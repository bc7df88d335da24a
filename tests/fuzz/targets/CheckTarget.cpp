#include "FuzzDemoFolder.h"
#include "FuzzTargets.h"
#include "ScriptCheck.h"
#include "TimelineSvg.h"

#include <sstream>

// The input is the script. The check reads it beside the folder's data files, prints its
// report and draws the timeline picture, as `quorvane check --timeline` does.
int fuzzCheck(const uint8_t* data, std::size_t size) {
    writeFuzzFile("data/script.xml", std::string(reinterpret_cast<const char*>(data), size));
    const ScriptCheck check = checkDemo(fuzzDemoFolder());
    std::ostringstream printed;
    check.report.print(printed, false);
    if (check.timelineRead) printed << timelineSvg(check.timeline);
    return 0;
}
