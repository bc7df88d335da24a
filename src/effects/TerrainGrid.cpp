/*
 * Sizes and shapes the terrain grid. drawnLimit gives each axis its cell limit, boundDrawnCells
 * cuts both limits so the stepped cells fit maxDrawnCells, and cellPrism turns a visited cell into
 * its box.
 */
#include "TerrainGrid.h"

#include "ProductBudget.h"

#include <algorithm>

unsigned drawnLimit(int drawMax, unsigned mapExtent, int step) {
    // The extent is held in 64 bits so a negative drawMax is compared before any unsigned
    // conversion. drawMax 100 with step 4 gives a limit of 96.
    const int64_t extent = drawMax != 0 ? drawMax : static_cast<int64_t>(mapExtent);
    if (step <= 0 || extent <= step) return 0;
    return static_cast<unsigned>(extent - step);
}

namespace {

// Cells a loop of `stride` steps through below `limit`.
uint64_t cellsBelow(unsigned limit, uint64_t stride) {
    // Rounds up: limit 10 with stride 4 gives 3 cells, at 0, 4 and 8.
    return (limit + stride - 1) / stride;
}

}  // namespace

DrawnLimits boundDrawnCells(unsigned limitX, unsigned limitY, int step) {
    if (step <= 0) return {limitX, limitY};
    const uint64_t stride = static_cast<uint64_t>(step);
    const CountPair kept = fitProduct(cellsBelow(limitX, stride), cellsBelow(limitY, stride), maxDrawnCells);
    // Kept cell counts become limits again, and min keeps each within its original.
    return {static_cast<unsigned>(std::min<uint64_t>(limitX, kept.first * stride)),
            static_cast<unsigned>(std::min<uint64_t>(limitY, kept.second * stride))};
}

PrismBox cellPrism(unsigned i, unsigned j, unsigned char height, float scaleX, float scaleZ, float prismWidth,
                   float prismHeight) {
    const float x = static_cast<float>(i) * scaleX;
    const float y = static_cast<float>(height);
    const float z = static_cast<float>(j) * scaleZ;
    return {x, y, z, x + prismWidth, y - prismHeight, z - prismWidth};
}
