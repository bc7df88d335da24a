/*
 * Keeps the fire's colours in one vector, column after column, so cell (k, row) sits at k × rows +
 * row. seed lights the bottom rows, addFuel relights only row 0, and rise spreads the bottom
 * colours upward. They change only the red, green and blue of lit cells.
 */
#include "FireGrid.h"

#include "RandomFraction.h"

namespace {

// A random whole number from 0 to 3; 3 only at the generator's very top.
int randomColourPick() {
    // Truncation sends [0, 1/3) to 0, [1/3, 2/3) to 1 and [2/3, 1) to 2.
    return static_cast<int>(3 * randomFraction());
}

void setRgb(CPoint& cell, float r, float g, float b) {
    cell.x = r;
    cell.y = g;
    cell.z = b;
}

}  // namespace

FireGrid::FireGrid(unsigned columns, unsigned rows)
    : numColumns(columns), numRows(rows), cells(static_cast<size_t>(columns) * rows) {}

void FireGrid::seed(unsigned baseRows) {
    const unsigned seeded = baseRows < numRows ? baseRows : numRows;
    for (unsigned k = 0; k < numColumns; ++k) {
        for (unsigned row = 0; row < seeded; ++row) {
            switch (randomColourPick()) {
            case 0: setRgb(at(k, row), 1, 1, 1); break;
            case 1: setRgb(at(k, row), 1, 1, 0); break;
            case 2: setRgb(at(k, row), 1, 0, 0); break;
            // A pick of 3 leaves the cell as it was.
            default: break;
            }
        }
    }
}

void FireGrid::addFuel() {
    // With no rows, at(k, 0) would index an empty vector.
    if (numRows == 0) return;
    for (unsigned k = 0; k < numColumns; ++k) {
        switch (randomColourPick()) {
        case 0:
        case 1: setRgb(at(k, 0), 1, 1, 0); break;
        case 2: setRgb(at(k, 0), 1, 0, 0); break;
        default: break;
        }
    }
}

void FireGrid::rise() {
    for (unsigned row = 1; row < numRows; ++row) {
        for (unsigned k = 0; k < numColumns; ++k) {
            const bool hasLeft = k > 0;
            const bool hasRight = k + 1 < numColumns;
            // Row - 1 has already been rewritten in this pass, because the walk goes bottom-up and
            // in place.
            CPoint sum = at(k, row - 1);
            if (hasLeft) sum = at(k - 1, row - 1) + sum;
            if (hasRight) sum = sum + at(k + 1, row - 1);
            // A middle cell over three cells of 1 gets 0.75, and an edge cell over two cells of 1
            // gets about 0.667.
            at(k, row) = sum * (hasLeft && hasRight ? 0.25f : 0.33333334f);
        }
    }
}
