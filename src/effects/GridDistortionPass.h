#pragma once
#include "CPoint.h"
#include "CRender.h"
#include "FrameCapture.h"
#include "GridDistortion.h"
#include "RenderGuards.h"

#include <string>

// What the three grid distortions share: their script parameters, the capture of the
// frame drawn so far, and the frame around the grid each of them computes and draws.
class GridDistortionPass {
public:
    // Counts from 0 to largestKeptCount stay as the script gives them, any other becomes
    // fallbackCount.
    GridDistortionPass(unsigned defaultCount, int largestKeptCount, unsigned fallbackCount);

    // True when the keyword is one of the distortions'.
    bool setParam(CRender* renderer, const std::string& name, const std::string& value);
    void init(CRender* renderer);

    // One frame over the captured picture: drawCells(shape) runs inside the quad batch
    // when the grid has cells; a grid without cells still copies and clears.
    template <class DrawCells>
    void play(CRender& renderer, float alpha, GridSpacing& typeSpacing, unsigned nx, unsigned ny,
              DrawCells drawCells);

    CPoint color = CPoint(1, 1, 1, 1);
    FrameCapture capture;
    bool clean = false;
    float incX = 0, incY = 0;
    bool blendEnabled = false;
    unsigned blendIndex = 0;
    unsigned numX, numY;
    float radioX = 20, radioY = 20;
    float periodX = 1, periodY = 1;

private:
    int largestKeptCount;
    unsigned fallbackCount;
};

// Cells between column and row lines, column by column, each drawn larger by incX, incY
// (up to one cell, see boundedCellGrowth) on every side (the ripple and polar distortions).
void drawLineCells(CRender& renderer, const GridLines& lines, const GridShape& shape, float incX,
                   float incY);

template <class DrawCells>
void GridDistortionPass::play(CRender& renderer, float alpha, GridSpacing& typeSpacing, unsigned nx,
                              unsigned ny, DrawCells drawCells) {
    if (!capture.ready()) return;
    const float width = static_cast<float>(renderer.getWidth());
    const float height = static_cast<float>(renderer.getHeight());
    CaptureDrawScope scope(renderer, capture, CaptureDrawScope::Copy::now,
                           {color, color.w * alpha, clean, blendEnabled, blendIndex});
    typeSpacing.fixOnce(width, height, capture.getTextureWidth(), capture.getTextureHeight(), nx, ny);
    if (nx > 0 && ny > 0) {
        const GridShape shape{width * 0.5f, height * 0.5f, nx, ny, typeSpacing};
        renderer.beginShapeQuads();
        drawCells(shape);
        renderer.endShape();
    }
}
