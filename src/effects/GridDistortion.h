#pragma once

// Grid computations of the three distortions, free of GL so that tests call them directly.
// Positions are pixels with the origin at the window's centre; texture coordinates run from
// 0 to the share of the capture texture that the frame copy fills.

// A script count from 0 to largestKept stays; anything else, negative values included,
// becomes fallback.
unsigned clampCellCount(int value, int largestKept, unsigned fallback);

// Steps between neighbouring grid lines, fixed once per distortion type by the first frame
// that draws cells. A count of 0 fixes nothing: it would leave infinite steps behind for
// every later resource of the type.
struct GridSpacing {
    float texincx = 0, texincy = 0;    // in texture coordinates
    float quadincx = 0, quadincy = 0;  // in pixels
    bool fixed = false;

    void fixOnce(float width, float height, float textureWidth, float textureHeight, unsigned nx, unsigned ny);
};

// What one frame's grid is laid over: the window's half size, this resource's counts and the
// type's spacing.
struct GridShape {
    float halfWidth, halfHeight;
    unsigned nx, ny;
    const GridSpacing& spacing;
};

// Column and row line positions and their texture coordinates, rewritten in place every
// frame. Room for the largest grid of the line-based distortions (100 cells a side).
struct GridLines {
    static constexpr unsigned capacity = 101;
    float xv[capacity], yv[capacity], txv[capacity], tyv[capacity];
};

// How far the ripple and polar distortions draw a cell beyond its lines on each side:
// inc as given up to one cell of this grid (extent / count) either way, so that the cells
// of one frame, three cells wide and tall at most, cannot cover the window thousands of
// times over. Undefined values (NaN) draw no enlargement.
float boundedCellGrowth(float inc, float extent, unsigned count);

// Each inner column line sways on a sine of radioX pixels, each row line on one of radioY;
// neighbouring lines are a cell's share of a full turn apart in phase. Outer lines pinned.
void rippleLines(GridLines& lines, const GridShape& shape, float t, float radioX, float radioY, float periodX,
                 float periodY);

// A point turned about the window centre by the polar distortion at time t. The angle is the
// one-argument arc tangent of y / x (y / 0.5 on the centre line), so points left of the
// centre come out mirrored through it.
struct LinePoint {
    float x, y;
};
LinePoint polarTurn(float x, float y, float t, float periodX, float periodY);

// Regular lines, then every (column, row) pair whose column lies within radioX of the
// vertical centre line is turned about the window centre, columns outside and rows inside,
// each pair starting from the values earlier pairs left. Outer lines pinned.
void polarLines(GridLines& lines, const GridShape& shape, float t, float radioX, float periodX, float periodY);

// Position of grid point (i, j) of the sine distortion: rows stay straight, the outer columns
// stay on the window edges, inner points sway by radioX × cos(their height in radians) plus a
// one-pixel sine of the row number.
LinePoint sinePoint(const GridShape& shape, unsigned i, unsigned j, float t, float radioX, float periodX,
                    float periodY);

// Fills a grid of points with x and y members, stored column after column with
// rowsAllocated + 1 points per column (the grid made at init may be taller than this frame's).
template <class Point>
void sineGrid(Point* grid, unsigned rowsAllocated, const GridShape& shape, float t, float radioX, float periodX,
              float periodY) {
    for (unsigned i = 0; i <= shape.nx; ++i) {
        for (unsigned j = 0; j <= shape.ny; ++j) {
            const LinePoint point = sinePoint(shape, i, j, t, radioX, periodX, periodY);
            Point& target = grid[i * (rowsAllocated + 1) + j];
            target.x = point.x;
            target.y = point.y;
        }
    }
}
