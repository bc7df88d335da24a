#pragma once
#include <cstdint>

#include "HeightMap.h"
#include "Prism.h"

// The cells along one axis run 0, step, 2 step, ... while below this limit: the drawn
// extent (drawMax, or the map's own extent when drawMax is 0) less one step. An extent
// not beyond one step, a negative extent and a step below 1 draw nothing (limit 0).
unsigned drawnLimit(int drawMax, unsigned mapExtent, int step);

// Most cells one frame of a terrain steps through: 256 x 256. Each raised cell is a prism
// of six lit quads, so a far larger field would hold the player for seconds every frame.
constexpr uint64_t maxDrawnCells = 65536;

struct DrawnLimits {
    unsigned limitX, limitY;
};

// The limits of drawnLimit, cut when the cells they step through (columns x rows) exceed
// maxDrawnCells: columns and rows are cut in the same proportion, at their far ends, so
// a centred field stays centred.
DrawnLimits boundDrawnCells(unsigned limitX, unsigned limitY, int step);

// Calls visit(i, j, height) for every drawn cell whose height is not 0. Offsets are added
// as unsigned values, so negative ones wrap through the map like positive ones.
template <class Visit>
void forEachRaisedCell(const HeightMap& map, unsigned limitX, unsigned limitY, int step, int offsetX, int offsetY,
                       Visit visit) {
    if (step <= 0) return;
    const uint64_t stride = static_cast<uint64_t>(step);
    for (uint64_t i = 0; i < limitX; i += stride) {
        const unsigned x = static_cast<unsigned>(i) + static_cast<unsigned>(offsetX);
        for (uint64_t j = 0; j < limitY; j += stride) {
            const unsigned char height = map.at(x, static_cast<unsigned>(j) + static_cast<unsigned>(offsetY));
            if (height != 0) visit(static_cast<unsigned>(i), static_cast<unsigned>(j), height);
        }
    }
}

// The prism of cell (i, j): its top corner at (i scaleX, height, j scaleZ), the bottom one
// prismWidth further along x, prismWidth back along z and prismHeight lower.
PrismBox cellPrism(unsigned i, unsigned j, unsigned char height, float scaleX, float scaleZ, float prismWidth,
                   float prismHeight);
