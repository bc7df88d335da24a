#include "TerrainGrid.h"

unsigned drawnLimit(int drawMax, unsigned mapExtent, int step) {
    const int64_t extent = drawMax != 0 ? drawMax : static_cast<int64_t>(mapExtent);
    if (step <= 0 || extent <= step) return 0;
    return static_cast<unsigned>(extent - step);
}

PrismBox cellPrism(unsigned i, unsigned j, unsigned char height, float scaleX, float scaleZ,
                   float prismWidth, float prismHeight) {
    const float x = static_cast<float>(i) * scaleX;
    const float y = static_cast<float>(height);
    const float z = static_cast<float>(j) * scaleZ;
    return {x, y, z, x + prismWidth, y - prismHeight, z - prismWidth};
}
