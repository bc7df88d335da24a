#include "InterruptWatch.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<bool> stopRequested{false};
struct sigaction previousInterrupt;
struct sigaction previousTerminate;

void onStopSignal(int) {
    stopRequested = true;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    stopRequested = false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // The first signal is taken; the next one has the default effect.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

InterruptWatch::~InterruptWatch() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool InterruptWatch::requested() const {
    return stopRequested;
}
