/*
 * Computes where the ripple, polar and sine distortions put their grid lines and points, without
 * GL. All three read the steps that GridSpacing fixes once, through a GridShape. Line arrays are
 * written at indices 0 to nx and 0 to ny, so the counts must stay below GridLines::capacity.
 */
#include "GridDistortion.h"

#include <algorithm>
#include <cmath>

namespace {
const float twoPi = 6.2831855f;

// Runs after the sway or turn, so the window edges stay fixed whatever the waves did.
void pinOuterLines(GridLines& lines, const GridShape& shape) {
    lines.xv[0] = -shape.halfWidth;
    lines.yv[0] = -shape.halfHeight;
    lines.xv[shape.nx] = shape.halfWidth;
    lines.yv[shape.ny] = shape.halfHeight;
}
}  // namespace

// With largestKept 100, the value 40 stays, while 150 and -3 both become fallback.
unsigned clampCellCount(int value, int largestKept, unsigned fallback) {
    return value >= 0 && value <= largestKept ? static_cast<unsigned>(value) : fallback;
}

float boundedCellGrowth(float inc, float extent, unsigned count) {
    if (std::isnan(inc) || count == 0) return 0;
    // For example, an extent of 800 over 10 cells gives a cell of 80: an inc of 200 becomes 80,
    // and -500 becomes -80.
    const float cell = extent / count;
    return std::max(-cell, std::min(inc, cell));
}

void GridSpacing::fixOnce(float width, float height, float textureWidth, float textureHeight, unsigned nx,
                          unsigned ny) {
    // A count of 0 would divide into infinite steps, and fixed keeps the first frame's steps for
    // good.
    if (fixed || nx == 0 || ny == 0) return;
    // For example, a width of 800 on a 1024 texture with 10 cells gives 0.78125 / 10 = 0.078125
    // per cell.
    texincx = (width / textureWidth) / nx;
    texincy = (height / textureHeight) / ny;
    quadincx = width / nx;
    quadincy = height / ny;
    fixed = true;
}

void rippleLines(GridLines& lines, const GridShape& shape, float t, float radioX, float radioY, float periodX,
                 float periodY) {
    const GridSpacing& step = shape.spacing;
    for (unsigned i = 0; i <= shape.nx; ++i) {
        // Line i's phase is i / nx of a full turn, so the first and last lines share a phase
        // before pinning.
        lines.xv[i] = i * step.quadincx - shape.halfWidth + radioX * std::sin(t * periodX + twoPi * i / shape.nx);
        lines.txv[i] = i * step.texincx;
    }
    for (unsigned j = 0; j <= shape.ny; ++j) {
        lines.yv[j] = j * step.quadincy - shape.halfHeight + radioY * std::sin(t * periodY + twoPi * j / shape.ny);
        lines.tyv[j] = j * step.texincy;
    }
    pinOuterLines(lines, shape);
}

LinePoint polarTurn(float x, float y, float t, float periodX, float periodY) {
    // On the centre line, y / 0.5 (twice y) replaces the division by zero.
    const float theta = std::atan(x == 0 ? y / 0.5f : y / x);
    const float r = std::sqrt(x * x + y * y);
    return {r * std::cos(t * periodX + theta), r * std::sin(t * periodY + theta)};
}

void polarLines(GridLines& lines, const GridShape& shape, float t, float radioX, float periodX, float periodY) {
    const GridSpacing& step = shape.spacing;
    for (unsigned i = 0; i <= shape.nx; ++i) {
        lines.xv[i] = i * step.quadincx - shape.halfWidth;
        lines.txv[i] = i * step.texincx;
    }
    for (unsigned j = 0; j <= shape.ny; ++j) {
        lines.yv[j] = j * step.quadincy - shape.halfHeight;
        lines.tyv[j] = j * step.texincy;
    }
    // One value per line, so each turned pair moves a whole column and a whole row line and
    // later pairs see the moved values: the order of these loops shapes the picture.
    for (unsigned i = 0; i <= shape.nx; ++i) {
        for (unsigned j = 0; j <= shape.ny; ++j) {
            const float x = lines.xv[i];
            const float y = lines.yv[j];
            // The negated test also skips a NaN x.
            if (!(std::fabs(x) < radioX)) continue;
            const LinePoint turned = polarTurn(x, y, t, periodX, periodY);
            lines.xv[i] = turned.x;
            lines.yv[j] = turned.y;
        }
    }
    pinOuterLines(lines, shape);
}

LinePoint sinePoint(const GridShape& shape, unsigned i, unsigned j, float t, float radioX, float periodX,
                    float periodY) {
    const GridSpacing& step = shape.spacing;
    const float y = j * step.quadincy - shape.halfHeight;
    // The outer columns stay on the window edges, with no sway.
    if (i == 0) return {-shape.halfWidth, y};
    if (i == shape.nx) return {shape.halfWidth, y};
    // The cosine takes the height in pixels as radians; the sine term is one pixel wide.
    const float x = i * step.quadincx - shape.halfWidth + radioX * std::cos(t * periodY + y) +
                    std::sin(t * periodX + twoPi * j / shape.ny);
    return {x, y};
}
