#include "TerrainGrid.h"

#include <algorithm>
#include <cmath>

unsigned drawnLimit(int drawMax, unsigned mapExtent, int step) {
    const int64_t extent = drawMax != 0 ? drawMax : static_cast<int64_t>(mapExtent);
    if (step <= 0 || extent <= step) return 0;
    return static_cast<unsigned>(extent - step);
}

namespace {

// Cells a loop of `stride` steps through below `limit`.
uint64_t cellsBelow(unsigned limit, uint64_t stride) {
    return (limit + stride - 1) / stride;
}

}  // namespace

DrawnLimits boundDrawnCells(unsigned limitX, unsigned limitY, int step) {
    if (step <= 0) return {limitX, limitY};
    const uint64_t stride = static_cast<uint64_t>(step);
    const uint64_t columns = cellsBelow(limitX, stride), rows = cellsBelow(limitY, stride);
    if (columns * rows <= kMaxDrawnCells) return {limitX, limitY};
    const double shrink = std::sqrt(static_cast<double>(kMaxDrawnCells) / (static_cast<double>(columns) * rows));
    uint64_t keptColumns = std::max<uint64_t>(1, static_cast<uint64_t>(columns * shrink));
    uint64_t keptRows = std::max<uint64_t>(1, static_cast<uint64_t>(rows * shrink));
    // A long thin field: the short side stays whole and the long one takes the rest.
    keptColumns = std::min(keptColumns, kMaxDrawnCells / keptRows);
    keptRows = std::min(keptRows, kMaxDrawnCells / keptColumns);
    return {static_cast<unsigned>(std::min<uint64_t>(limitX, keptColumns * stride)),
            static_cast<unsigned>(std::min<uint64_t>(limitY, keptRows * stride))};
}

PrismBox cellPrism(unsigned i, unsigned j, unsigned char height, float scaleX, float scaleZ,
                   float prismWidth, float prismHeight) {
    const float x = static_cast<float>(i) * scaleX;
    const float y = static_cast<float>(height);
    const float z = static_cast<float>(j) * scaleZ;
    return {x, y, z, x + prismWidth, y - prismHeight, z - prismWidth};
}
