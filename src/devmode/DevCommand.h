#pragma once

namespace CLI {
class App;
}

// Adds `quorvane dev [DEMO_DIR] [--start SECONDS]`: the demo plays in a window with the
// development keys, reload on save and the overlay. It runs once the command line has
// been read and ends parsing with a CLI::RuntimeError carrying its exit status.
void addDevCommand(CLI::App& app);
