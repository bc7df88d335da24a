#include "ProductBudget.h"

#include <algorithm>
#include <cmath>

CountPair fitProduct(uint64_t first, uint64_t second, uint64_t budget) {
    // A grid without columns or rows has no cells: walking the other side would be work
    // for nothing, up to billions of empty steps.
    if (budget == 0 || first == 0 || second == 0) return {0, 0};
    // Dividing instead of multiplying: the product of two large counts would wrap.
    if (second <= budget / first) return {first, second};
    const double shrink = std::sqrt(static_cast<double>(budget) / (static_cast<double>(first) * second));
    uint64_t keptFirst = std::max<uint64_t>(1, static_cast<uint64_t>(first * shrink));
    uint64_t keptSecond = std::max<uint64_t>(1, static_cast<uint64_t>(second * shrink));
    // A long thin grid: the short side stays whole and the long one takes the rest. Neither
    // side may exceed the budget alone, or the other would be cut to nothing.
    keptFirst = std::min(keptFirst, budget);
    keptSecond = std::min(keptSecond, budget);
    keptFirst = std::min(keptFirst, budget / keptSecond);
    keptSecond = std::min(keptSecond, budget / keptFirst);
    return {keptFirst, keptSecond};
}
