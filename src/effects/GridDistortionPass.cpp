/*
 * Holds a distortion's counts and frame capture. drawLineCells emits four vertices per cell,
 * column by column, for the ripple and polar distortions.
 */
#include "GridDistortionPass.h"

GridDistortionPass::GridDistortionPass(unsigned defaultCount, int largestKeptCount, unsigned fallbackCount)
    : numX(defaultCount), numY(defaultCount), largestKeptCount(largestKeptCount), fallbackCount(fallbackCount) {}

void GridDistortionPass::init(CRender* renderer) {
    capture.create(renderer);
}

void drawLineCells(CRender& renderer, const GridLines& lines, const GridShape& shape, float scriptIncX,
                   float scriptIncY) {
    // Each enlargement is capped at one cell of this frame's grid.
    const float incX = boundedCellGrowth(scriptIncX, 2 * shape.halfWidth, shape.nx);
    const float incY = boundedCellGrowth(scriptIncY, 2 * shape.halfHeight, shape.ny);
    for (unsigned i = 0; i < shape.nx; ++i) {
        for (unsigned j = 0; j < shape.ny; ++j) {
            // A positive inc makes neighbouring cells overlap, and a negative one leaves gaps
            // between them.
            const float left = lines.xv[i] - incX, right = lines.xv[i + 1] + incX;
            const float bottom = lines.yv[j] - incY, top = lines.yv[j + 1] + incY;
            // Texture coordinates stay on the lines, so an enlarged cell stretches its part of the
            // picture. The vertices go bottom-left, bottom-right, top-right, top-left.
            renderer.setTextureCoord(lines.txv[i], lines.tyv[j]);
            renderer.addVertex(left, bottom, 0, 0);
            renderer.setTextureCoord(lines.txv[i + 1], lines.tyv[j]);
            renderer.addVertex(right, bottom, 0, 0);
            renderer.setTextureCoord(lines.txv[i + 1], lines.tyv[j + 1]);
            renderer.addVertex(right, top, 0, 0);
            renderer.setTextureCoord(lines.txv[i], lines.tyv[j + 1]);
            renderer.addVertex(left, top, 0, 0);
        }
    }
}
