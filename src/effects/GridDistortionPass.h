#pragma once
#include "BlendingParam.h"
#include "CPoint.h"
#include "CRender.h"
#include "FrameCapture.h"
#include "GridDistortion.h"
#include "ParamTable.h"
#include "RenderGuards.h"

#include <vector>

// What the three grid distortions share: their script parameters (see gridDistortionParams),
// the capture of the frame drawn so far, and the frame around the grid each of them computes
// and draws.
class GridDistortionPass {
public:
    // Counts from 0 to largestKeptCount stay as the script gives them, any other becomes
    // fallbackCount.
    GridDistortionPass(unsigned defaultCount, int largestKeptCount, unsigned fallbackCount);

    // The cell count a script's "num_x" or "num_y" gives.
    unsigned keptCount(int value) const { return clampCellCount(value, largestKeptCount, fallbackCount); }
    void init(CRender* renderer);

    // One frame over the captured picture: drawCells(shape) runs inside the quad batch
    // when the grid has cells; a grid without cells still copies and clears.
    template <class DrawCells>
    void play(CRender& renderer, float alpha, GridSpacing& typeSpacing, unsigned nx, unsigned ny, DrawCells drawCells);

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
void drawLineCells(CRender& renderer, const GridLines& lines, const GridShape& shape, float incX, float incY);

// The rows every grid distortion declares for its GridDistortionPass member `Pass`; the type
// gives its default cell count and the counts it keeps.
template <auto Pass>
std::vector<ParamDecl> gridDistortionParams(const char* defaultCount, const ParamRange& countRange) {
    using Grid = GridDistortionPass;
    const auto frame = ParamTiming::Frame;
    std::vector<ParamDecl> rows = colourParams<Pass, &Grid::color>();
    rows.insert(rows.end(), {
                                {"num_x", ParamKind::Whole, defaultCount, countRange, frame, "grid cells across",
                                 [](CResource& resource, const ParamReader& param) {
                                     Grid& grid = memberAt<Pass>(resource);
                                     grid.numX = grid.keptCount(param.asInteger());
                                 }},
                                {"num_y", ParamKind::Whole, defaultCount, countRange, frame, "grid cells down",
                                 [](CResource& resource, const ParamReader& param) {
                                     Grid& grid = memberAt<Pass>(resource);
                                     grid.numY = grid.keptCount(param.asInteger());
                                 }},
                                {"radio_x",
                                 ParamKind::Real,
                                 "20",
                                 {},
                                 frame,
                                 "pixels of the column sway (ripple, sine) or half-width of the turned band (polar)",
                                 setField<Pass, &Grid::radioX>},
                                {"radio_y",
                                 ParamKind::Real,
                                 "20",
                                 {},
                                 frame,
                                 "pixels of the row sway (ripple)",
                                 setField<Pass, &Grid::radioY>},
                                {"period_x",
                                 ParamKind::Real,
                                 "1",
                                 {},
                                 frame,
                                 "radians per second of the column waves or of the x turning",
                                 setField<Pass, &Grid::periodX>},
                                {"period_y",
                                 ParamKind::Real,
                                 "1",
                                 {},
                                 frame,
                                 "radians per second of the row waves, the y turning or the sway",
                                 setField<Pass, &Grid::periodY>},
                                {"inc_x",
                                 ParamKind::Real,
                                 "0",
                                 {false, 0, 0, true, "at most one cell either way"},
                                 frame,
                                 "pixels each cell is drawn larger on the left and right (ripple, polar)",
                                 setField<Pass, &Grid::incX>},
                                {"inc_y",
                                 ParamKind::Real,
                                 "0",
                                 {false, 0, 0, true, "at most one cell either way"},
                                 frame,
                                 "pixels each cell is drawn larger at the top and bottom (ripple, polar)",
                                 setField<Pass, &Grid::incY>},
                                {"clean",
                                 ParamKind::Flag,
                                 "no",
                                 {},
                                 frame,
                                 "\"yes\" clears the window before the grid draws",
                                 setField<Pass, &Grid::clean>},
                                blendingParam<Pass, &Grid::blendEnabled, &Grid::blendIndex>(),
                            });
    return rows;
}

template <class DrawCells>
void GridDistortionPass::play(CRender& renderer, float alpha, GridSpacing& typeSpacing, unsigned nx, unsigned ny,
                              DrawCells drawCells) {
    if (!capture.ready()) return;
    const float width = static_cast<float>(renderer.getWidth());
    const float height = static_cast<float>(renderer.getHeight());
    CaptureDrawScope scope(renderer, capture, CaptureDrawScope::Copy::now,
                           {color, color.w * alpha, clean, blendEnabled, blendIndex});
    typeSpacing.fixOnce(width, height, capture.getTextureWidth(), capture.getTextureHeight(), nx, ny);
    if (nx > 0 && ny > 0) {
        const SmoothShadingScope smooth(renderer);
        const GridShape shape{width * 0.5f, height * 0.5f, nx, ny, typeSpacing};
        renderer.beginShapeQuads();
        drawCells(shape);
        renderer.endShape();
    }
}
