#include "CircleGrid.h"

#include "CRender.h"
#include "ParamReader.h"
#include "PatternGrid.h"

#include <cmath>

bool CirclePattern::read(const ParamReader& param) {
    if (param.colour(color) || param.real("radio", radius)) {
        return true;
    }
    if (param.is("num_vertex")) {
        numVertex = cappedCount(param.asInteger(), kMaxVertex);
    } else if (param.is("num_x")) {
        numX = cappedCount(param.asInteger(), kMaxCircles);
    } else if (param.is("num_y")) {
        numY = cappedCount(param.asInteger(), kMaxCircles);
    } else {
        return false;
    }
    return true;
}

void drawCircle(CRender& renderer, const CPoint& centre, float radius, unsigned numVertex) {
    if (numVertex == 0) return;  // a single vertex covers nothing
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
