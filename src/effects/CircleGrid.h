#pragma once
#include "CPoint.h"
#include "ParamTable.h"
#include "PatternGrid.h"

#include <vector>

class CRender;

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

// What one frame of a circle grid draws.
struct CircleWork {
    unsigned numX, numY;  // circles across and down
    unsigned numVertex;   // segments per circle
};

// The parameters the circles and the points share.
struct CirclePattern {
    // Caps on the counts as stored; a negative count draws nothing rather than wrapping to
    // four thousand million.
    static constexpr unsigned maxCircles = 1000;
    static constexpr unsigned maxVertex = 1024;
    // What one frame draws at most, whatever a script or a modifier sends: more circles
    // than this cover the window hundreds of times over, and more vertices than this (16
    // segments for each of 4096 circles, 1024 for up to 64) hold a software renderer for
    // a good part of a second.
    static constexpr unsigned maxDrawnCircles = 4096;
    static constexpr unsigned maxDrawnVertices = 65536;

    CPoint color{0, 0, 0, 1};
    // Circle radius, also the stagger and margin unit.
    float radius = 0;
    // Segments per circle.
    unsigned numVertex = 32;
    // Circles across and down.
    unsigned numX = 1;
    unsigned numY = 1;

    // The grid a frame draws: a grid of more than maxDrawnCircles circles has fewer
    // columns and rows in the same proportion (over the same span), and circles whose
    // vertices would pass maxDrawnVertices have fewer segments.
    CircleWork frameWork() const;
};

// The keywords the circles and the points share, all read at every play, stored in the
// type's CirclePattern field `Pattern`.
template <auto Pattern>
std::vector<ParamDecl> circlePatternParams() {
    const auto frame = ParamTiming::Frame;
    std::vector<ParamDecl> params = colourParams<Pattern, &CirclePattern::color>();
    const ParamRange circles{true, 0, CirclePattern::maxCircles, true, "a negative count draws nothing"};
    const ParamRange corners{true, 0, CirclePattern::maxVertex, true, "a negative count draws nothing"};
    params.insert(params.end(), {
                                    {"radio",
                                     ParamKind::Real,
                                     "0",
                                     {},
                                     frame,
                                     "circle radius, also the grid's margin and stagger",
                                     setField<Pattern, &CirclePattern::radius>},
                                    {"num_x", ParamKind::Whole, "1", circles, frame, "circles across",
                                     setCappedCount<CirclePattern::maxCircles, Pattern, &CirclePattern::numX>},
                                    {"num_y", ParamKind::Whole, "1", circles, frame, "circles down",
                                     setCappedCount<CirclePattern::maxCircles, Pattern, &CirclePattern::numY>},
                                    {"num_vertex", ParamKind::Whole, "32", corners, frame, "corners of each circle",
                                     setCappedCount<CirclePattern::maxVertex, Pattern, &CirclePattern::numVertex>},
                                });
    return params;
}

// One filled polygon of numVertex + 1 vertices, the last on the first: it starts at the top
// of the circle and runs clockwise.
void drawCircle(CRender& renderer, const CPoint& centre, float radius, unsigned numVertex);

// Every circle of the grid, in the current colour and view.
void drawCircleGrid(CRender& renderer, const CircleGrid& grid, unsigned numVertex);
