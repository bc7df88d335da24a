/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that counts arrivals in an atomic, saves
 * each previous action so the destructor can put it back, and ignores SIGPIPE meanwhile. signals
 * reads the count.
 */
#include "InterruptWatch.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace {

constexpr int watchedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t watchedCount = std::size(watchedSignals);
const int signalsBeforeDefault = 3;

std::atomic<int> stopSignals{0};
struct sigaction previous[watchedCount];
struct sigaction previousPipe;

void onStopSignal(int signalNumber) {
    // The third signal restores the default action and raises the signal again, so it ends the
    // program as if no handler were set; the first two only count.
    if (++stopSignals >= signalsBeforeDefault) {
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    }
}

}  // namespace

InterruptWatch::InterruptWatch() {
    stopSignals = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < watchedCount; ++i) sigaction(watchedSignals[i], &action, &previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
}

InterruptWatch::~InterruptWatch() {
    for (std::size_t i = 0; i < watchedCount; ++i) sigaction(watchedSignals[i], &previous[i], nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
}

int InterruptWatch::signals() const {
    return stopSignals;
}
