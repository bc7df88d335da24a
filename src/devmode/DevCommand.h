#pragma once
#include "LoadProblems.h"

#include <functional>

namespace CLI {
class App;
}

// Adds `quorvane dev [DEMO_DIR] [--start SECONDS]`: the demo plays in the editor's window
// with the development keys, reload on save, the timeline and the inspector. `rules` list
// the problems of each version that loads. When the command line names it, `chosen` is set
// to run it and give its exit status.
void addDevCommand(CLI::App& app, std::function<int()>& chosen, ScriptRules rules);
