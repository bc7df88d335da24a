/*
 * Caps how much one frame of a circle pattern draws, and draws circles as closed filled polygons.
 */
#include "CircleGrid.h"

#include "CRender.h"
#include "PatternGrid.h"
#include "ProductBudget.h"

#include <cmath>

CircleWork CirclePattern::frameWork() const {
    const CountPair grid = fitProduct(numX, numY, maxDrawnCircles);
    const unsigned circles = static_cast<unsigned>(grid.first * grid.second);
    unsigned segments = numVertex;
    // numVertex + 1 vertices a circle, the last on the first.
    if (circles > 0 && segments >= maxDrawnVertices / circles) segments = maxDrawnVertices / circles - 1;
    return {static_cast<unsigned>(grid.first), static_cast<unsigned>(grid.second), segments};
}

void drawCircle(CRender& renderer, const CPoint& centre, float radius, unsigned numVertex) {
    if (numVertex == 0) return;  // a single vertex covers nothing
    // The loop runs to numVertex inclusive, so the last vertex lands back on the first.
    const float step = 6.2831853f / numVertex;
    float angle = 0;
    renderer.beginShapePolygon();
    for (unsigned k = 0; k <= numVertex; ++k) {
        renderer.addVertex(centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle), 0, 0);
        angle += step;
    }
    renderer.endShape();
}

void drawCircleGrid(CRender& renderer, const CircleGrid& grid, unsigned numVertex) {
    grid.forEachCentre([&](float x, float y) { drawCircle(renderer, CPoint(x, y, 0, 1), grid.radius, numVertex); });
}
