/*
 * A plasma of coloured cells over the window. init fills the cosine table. play divides the window
 * into numX by numY cells and gets the PlasmaClock shared by the demo. It decides whether this
 * frame ticks, then lets walkPlasmaCells hand each cell's shade to a quad in a single quad shape.
 * Only red and blue come from the shade.
 */
#include "CResourcePsychoPlasma.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "PatternGrid.h"
#include "RenderGuards.h"

namespace {
constexpr int largestKeptCount = 98;
constexpr unsigned fullCount = 100;
// The phases move at most 12.5 times per second.
const float tickPeriod = 0.08f;

// Shared by every plasma of a demo: one clock and one set of phases.
struct PlasmaClock {
    // Shared, so after one plasma ticks, any other plasma in the same frame finds less than a
    // period passed and does not tick.
    float lastTick = 0;  // song time of the last tick
    PlasmaPhases phases;
};
}  // namespace

CResourcePsychoPlasma::CResourcePsychoPlasma() : color(0, 0, 0, 1), numX(1), numY(1), cosTable() {}

std::string CResourcePsychoPlasma::getType() {
    return "CResourcePsychoPlasma";
}

void CResourcePsychoPlasma::init() {
    fillPlasmaCosTable(cosTable);
}

void CResourcePsychoPlasma::play(float songTime) {
    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    float xv[fullCount + 1];
    float yv[fullCount + 1];
    // Counts reach at most 100, so the 101 edges fit the arrays.
    fillEdges(xv, -width / 2, width, numX);
    fillEdges(yv, -height / 2, height, numY);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    BlendGuard blending(*renderer, false, 0);
    // The effect's fade times the colour's alpha, the same for every cell.
    const float cellAlpha = alpha * color.w;

    PlasmaClock& clock = demo->shared<PlasmaClock>();
    // With the last tick at 1.00, a play at 1.05 does not tick, and a play at 1.09 ticks and moves
    // the stamp to 1.09.
    const bool tick = songTime - clock.lastTick > tickPeriod;
    if (tick) clock.lastTick = songTime;

    renderer->beginShapeQuads();
    // The tick flag is passed along, so the shared phases advance only on a tick.
    walkPlasmaCells(cosTable, clock.phases, numX, numY, tick, [&](unsigned i, unsigned j, PlasmaShade shade) {
        // Green is always 0; red and blue are the shade scaled by the colour.
        renderer->setColor(shade.red * color.x, 0, shade.blue * color.z, cellAlpha);
        renderer->addVertex(xv[i], yv[j], 0, 0);
        renderer->addVertex(xv[i + 1], yv[j], 0, 0);
        renderer->addVertex(xv[i + 1], yv[j + 1], 0, 0);
        renderer->addVertex(xv[i], yv[j + 1], 0, 0);
    });
    renderer->endShape();
}

const ParamTable& CResourcePsychoPlasma::params() const {
    using Self = CResourcePsychoPlasma;
    const auto frame = ParamTiming::Frame;
    const ParamRange countRange{true, 0, largestKeptCount, false, "anything else, a negative count too, is 100"};
    static const ParamTable table{
        {
            {"r", ParamKind::Colour, "1", {}, frame, "scales the red part", setField<&Self::color, &CPoint::x>},
            {"g",
             ParamKind::Colour,
             "1",
             {},
             ParamTiming::Load,
             "accepted, not used: the plasma has no green",
             setField<&Self::color, &CPoint::y>},
            {"b", ParamKind::Colour, "1", {}, frame, "scales the blue part", setField<&Self::color, &CPoint::z>},
            {"a",
             ParamKind::Colour,
             "1",
             {},
             frame,
             "opacity, times the effect's fade",
             setField<&Self::color, &CPoint::w>},
            {"num_x", ParamKind::Whole, "1", countRange, frame, "cells across the window",
             setPatternCount<&Self::numX, largestKeptCount, fullCount>},
            {"num_y", ParamKind::Whole, "1", countRange, frame, "cells down the window",
             setPatternCount<&Self::numY, largestKeptCount, fullCount>},
        },
    };
    // The same static table is returned on every call.
    return table;
}
