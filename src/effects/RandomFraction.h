#pragma once
#include <cstdlib>

// A uniform fraction from 0 to 1 of the standard generator, which nothing seeds: a demo
// draws the same "random" patterns on every run.
inline float randomFraction() {
    return std::rand() / static_cast<float>(RAND_MAX);
}
