#pragma once
#include <functional>

namespace CLI {
class App;
}

// Adds `quorvane dev [DEMO_DIR] [--start SECONDS]`: the demo plays in the editor's window
// with the development keys, reload on save, the timeline and the inspector. When the command line names it,
// `chosen` is set to run it and give its exit status.
void addDevCommand(CLI::App& app, std::function<int()>& chosen);
