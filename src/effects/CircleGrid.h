#pragma once

// The staggered grid of circles drawn by the flat circles and by the points plane: every
// even row is shifted right by one diameter.
struct CircleGrid {
    float radius;
    float start;  // lower-left centre, before the stagger
    float span;   // distance the columns (and the rows) spread over
    unsigned numX;
    unsigned numY;

    // Calls visit(x, y) for each centre, columns outer and rows inner.
    template <class Visit>
    void forEachCentre(Visit visit) const {
        for (unsigned i = 0; i < numX; ++i) {
            for (unsigned j = 0; j < numY; ++j) {
                float x = start + i * span / numX;
                if (j % 2 == 0) x += 2 * radius;
                visit(x, start + j * span / numY);
            }
        }
    }
};

// The grid over the flat -1 .. 1 view.
inline CircleGrid flatCircleGrid(float radius, unsigned numX, unsigned numY) {
    return {radius, radius - 1, 2 * radius + 2, numX, numY};
}

// The grid over the points' 10 000-unit plane.
inline CircleGrid planeCircleGrid(float radius, unsigned numX, unsigned numY) {
    return {radius, radius - 5000, 2 * radius + 10000, numX, numY};
}
