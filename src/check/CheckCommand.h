#pragma once
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

// What `quorvane check` is asked to do.
struct CheckOptions {
    // The demo folder; empty for the working directory.
    std::string demoDir;
    // Warnings fail the check too.
    bool strict = false;
    // Where to write the timeline picture; empty for none.
    std::string timelinePath;
    // Notes are counted but not printed.
    bool quietNotes = false;
    // The band whose hits to list, or -1 for none.
    int hitsBand = -1;
};

// Checks the demo, writes the timeline picture when asked, and prints the diagnostics
// and the summary to `out`. Returns the exit status: 0 clean, 1 on errors (and, strict,
// on warnings) or when the picture cannot be written.
int runCheck(const CheckOptions& options, std::ostream& out, bool colour);

// Adds `quorvane check [DEMO_DIR] [--strict] [--timeline FILE.svg] [--quiet-notes] [--hits BAND]`. When the command
// line names it, `chosen` is set to run the check and give its exit status.
void addCheckCommand(CLI::App& app, std::function<int()>& chosen);
