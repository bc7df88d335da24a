#include "FuzzBytes.h"
#include "FuzzDemoFolder.h"
#include "FuzzTargets.h"
#include "HeightMap.h"
#include "TerrainGrid.h"

#include <cstdio>

// The input: the map's row length and row count, the drawn extents, the step and the
// offsets as a terrain resource's parameters give them, then the height file.
int fuzzHeightMap(const uint8_t* data, std::size_t size) {
    FuzzBytes input(data, size);
    const unsigned rowLength = input.take<uint16_t>();
    const unsigned rowCount = input.take<uint16_t>();
    const int drawMaxX = input.take<int32_t>();
    const int drawMaxY = input.take<int32_t>();
    const int step = input.take<int32_t>();
    const int offsetX = input.take<int32_t>();
    const int offsetY = input.take<int32_t>();
    const std::string path = writeFuzzFile("data/fuzzed.raw", input.rest());

    HeightMap map;
    if (loadHeightMap(path, rowLength, rowCount, map) != HeightMapLoad::Read) return 0;
    const DrawnLimits limits =
        boundDrawnCells(drawnLimit(drawMaxX, rowLength, step), drawnLimit(drawMaxY, rowCount, step), step);
    float extent = 0;
    forEachRaisedCell(map, limits.limitX, limits.limitY, step, offsetX, offsetY,
                      [&extent](unsigned i, unsigned j, unsigned char height) {
                          const PrismBox box = cellPrism(i, j, height, 1.5f, 2.0f, 1.0f, 10.0f);
                          extent += box.x2 - box.x1;
                      });
    // Keeps the walk from being optimised away.
    if (extent < 0) std::puts("a prism of negative width");
    return 0;
}
