#pragma once
#include <functional>

namespace CLI {
class App;
}

// Adds `quorvane capture` to the command line. When the command line names it, `chosen`
// is set to run the capture and give its exit status.
void addCaptureCommand(CLI::App& app, std::function<int()>& chosen);
