/*
 * Warps the picture drawn so far through a grid of points that sineGrid moves each frame, and
 * draws every cell as an upright textured rectangle. init sizes the point grid from the pass's
 * counts, and deInit frees it together with the capture. play cuts the counts down to that grid
 * before drawing.
 */
#include "CResourceDistortSine.h"

#include "DemoContext.h"

#include <algorithm>

namespace {

const unsigned largestCount = 80;

// What every sine distortion of the demo shares: the cell spacing the first frame of any of
// them fixes.
struct SineDistortions {
    GridSpacing spacing;
};

}  // namespace

CResourceDistortSine::CResourceDistortSine() : distortion(largestCount, 78, largestCount) {}

void CResourceDistortSine::play(float t) {
    GridSpacing& spacing = demo->shared<SineDistortions>().spacing;
    const GridDistortionPass& d = distortion;
    // Counts raised after init are cut to the grid: a grid of 40 columns with numX 60 draws 40
    // columns.
    const unsigned nx = std::min(d.numX, gridColumns), ny = std::min(d.numY, gridRows);
    // The points move first, and drawCells then reads them.
    distortion.play(*renderer, alpha, spacing, nx, ny, [&](const GridShape& shape) {
        sineGrid(grid.data(), gridRows, shape, t, d.radioX, d.periodX, d.periodY);
        drawCells(shape);
    });
}

void CResourceDistortSine::drawCells(const GridShape& shape) {
    float s[largestCount + 1], tt[largestCount + 1];
    for (unsigned i = 0; i <= shape.nx; ++i) s[i] = i * shape.spacing.texincx;
    for (unsigned j = 0; j <= shape.ny; ++j) tt[j] = j * shape.spacing.texincy;
    // With gridRows 3 a column holds 4 points, so cell i 2, j 1 reads points 9, 13 and 10.
    const unsigned column = gridRows + 1;
    for (unsigned j = 0; j < shape.ny; ++j) {
        for (unsigned i = 0; i < shape.nx; ++i) {
            // Upright rectangles: both edges take the x of the lower row.
            const CPoint& corner = grid[i * column + j];
            const float left = corner.x, right = grid[(i + 1) * column + j].x;
            const float bottom = corner.y, top = grid[i * column + j + 1].y;
            renderer->setTextureCoord(s[i], tt[j]);
            renderer->addVertex(left, bottom, 0, 0);
            renderer->setTextureCoord(s[i + 1], tt[j]);
            renderer->addVertex(right, bottom, 0, 0);
            renderer->setTextureCoord(s[i + 1], tt[j + 1]);
            renderer->addVertex(right, top, 0, 0);
            renderer->setTextureCoord(s[i], tt[j + 1]);
            renderer->addVertex(left, top, 0, 0);
        }
    }
}

void CResourceDistortSine::init() {
    distortion.init(renderer);
    gridColumns = distortion.numX;
    gridRows = distortion.numY;
    // 4 columns and 3 rows give 5 × 4 = 20 points, all set to (0, 0, 0, 1).
    grid.assign(static_cast<size_t>(gridColumns + 1) * (gridRows + 1), CPoint(0, 0, 0, 1));
}

void CResourceDistortSine::deInit() {
    distortion.capture.release();
    // Assigning a fresh vector frees the storage, and zero counts make a later play draw no cells.
    grid = std::vector<CPoint>();
    gridColumns = gridRows = 0;
}

std::string CResourceDistortSine::getType() {
    return "CResourceDistortSine";
}

const ParamTable& CResourceDistortSine::params() const {
    static const ParamTable table{gridDistortionParams<&CResourceDistortSine::distortion>(
        "80", {true, 0, 78, false, "anything else becomes 80"})};
    return table;
}
