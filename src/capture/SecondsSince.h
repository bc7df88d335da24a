#pragma once
#include <chrono>

// Seconds from `start` until now on the steady clock: how the capture times its parts.
inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
