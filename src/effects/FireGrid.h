#pragma once
#include "CPoint.h"

#include <vector>

// The fire's cells: columns of colours with row 0 at the bottom. The grid keeps the size
// it was made with; the fire's counts may change later, but every update and every draw
// walks this size, so no cell outside it is ever touched.
class FireGrid {
public:
    FireGrid() = default;
    // Every cell starts as (0, 0, 0, 1).
    FireGrid(unsigned columns, unsigned rows);

    unsigned columns() const { return numColumns; }
    unsigned rows() const { return numRows; }
    CPoint& at(unsigned column, unsigned row) { return cells[column * numRows + row]; }
    const CPoint& at(unsigned column, unsigned row) const { return cells[column * numRows + row]; }

    // Lights the bottom baseRows rows (no more than the grid has) white, yellow or red at
    // random, columns outer and rows inner.
    void seed(unsigned baseRows);
    // New fuel in the bottom row: yellow, yellow or red at random for each column.
    void addFuel();
    // Each row above the bottom, bottom-up and in place, becomes the average of the three
    // cells below it; an edge cell averages what it has over three, so the fire cools at
    // the sides. The new fuel thus climbs through every row in one step.
    void rise();

private:
    unsigned numColumns = 0;
    unsigned numRows = 0;
    std::vector<CPoint> cells;
};
