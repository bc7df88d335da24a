#pragma once
#include <cstdint>

// Two counts whose product is a frame's work (columns x rows of a grid).
struct CountPair {
    uint64_t first, second;
};

// The counts as they are when their product fits `budget`; otherwise both cut in the same
// proportion, each kept at 1 at least, and then the longer one cut further until the
// product fits. A grid so cut keeps its shape as far as the budget allows. Without
// columns or rows there is nothing to walk: both counts are 0.
CountPair fitProduct(uint64_t first, uint64_t second, uint64_t budget);
