#include "CResourcePsychoFire.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "PatternGrid.h"
#include "RenderGuards.h"

namespace {
constexpr int largestKeptCount = 98;
constexpr unsigned fullCount = 100;
// The fire rises at most 20 steps per second.
const float risePeriod = 0.05f;
// Cells dimmer than this on every channel are not drawn.
const float visibleLevel = 0.1f;

bool isDark(const CPoint& cell) {
    return cell.x < visibleLevel && cell.y < visibleLevel && cell.z < visibleLevel;
}

// Shared by every fire of a demo: they rise together.
struct FireClock {
    float lastRise = 0;  // song time of the last rise
};
}  // namespace

CResourcePsychoFire::CResourcePsychoFire() : color(0, 0, 0, 1), numX(10), numY(10), numBase(1) {}

std::string CResourcePsychoFire::getType() {
    return "CResourcePsychoFire";
}

void CResourcePsychoFire::init() {
    cells = FireGrid(numX, numY);
    cells.seed(numBase);
}

void CResourcePsychoFire::play(float songTime) {
    // The grid drawn is the one init made (at most the full count each way), whatever the
    // counts say now.
    const unsigned columns = cells.columns();
    const unsigned rows = cells.rows();
    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    float xEdges[fullCount + 1];
    float yEdges[fullCount + 1];
    fillEdges(xEdges, -width / 2, width, columns);
    fillEdges(yEdges, -height / 2, height / 2, rows);

    OrthoGuard ortho(*renderer, -1, -1);
    ColorGuard savedColor(*renderer);
    BlendGuard blending(*renderer, false, 0);

    cells.addFuel();
    FireClock& clock = demo->shared<FireClock>();
    if (songTime - clock.lastRise > risePeriod) {
        cells.rise();
        clock.lastRise = songTime;
    }

    // Each quad shades from its own colour on the left to its right neighbour's.
    renderer->beginShapeQuads();
    for (unsigned j = 0; j < rows; ++j) {
        for (unsigned k = 0; k < columns; ++k) {
            const CPoint& cell = cells.at(k, j);
            if (isDark(cell)) continue;
            renderer->setColor(cell);
            renderer->addVertex(xEdges[k], yEdges[j], 0, 0);
            renderer->addVertex(xEdges[k], yEdges[j + 1], 0, 0);
            if (k + 1 < columns) renderer->setColor(cells.at(k + 1, j));
            renderer->addVertex(xEdges[k + 1], yEdges[j + 1], 0, 0);
            renderer->addVertex(xEdges[k + 1], yEdges[j], 0, 0);
        }
    }
    renderer->endShape();
}

const ParamTable& CResourcePsychoFire::params() const {
    using Self = CResourcePsychoFire;
    const auto load = ParamTiming::Load;
    const ParamRange countRange{true, 0, largestKeptCount, false, "anything else, a negative count too, is 100"};
    const char* const unused = "accepted, not used: the fire draws its own colours";
    static const ParamTable table{
        {
            {"r", ParamKind::Colour, "1", {}, load, unused, setField<&Self::color, &CPoint::x>},
            {"g", ParamKind::Colour, "1", {}, load, unused, setField<&Self::color, &CPoint::y>},
            {"b", ParamKind::Colour, "1", {}, load, unused, setField<&Self::color, &CPoint::z>},
            {"a", ParamKind::Colour, "1", {}, load, unused, setField<&Self::color, &CPoint::w>},
            {"num_x", ParamKind::Whole, "10", countRange, load, "columns of the fire",
             setPatternCount<&Self::numX, largestKeptCount, fullCount>},
            {"num_y", ParamKind::Whole, "10", countRange, load, "rows of the fire, over the window's lower half",
             setPatternCount<&Self::numY, largestKeptCount, fullCount>},
            {"num_base", ParamKind::Count, "1", {}, load, "bottom rows lit at the start", setField<&Self::numBase>},
        },
    };
    return table;
}
