/*
 * Draws the pattern's grid of circles in an orthographic view, tinted with the pattern's colour
 * times the effect's fade, with no blend mode of its own.
 */
#include "CResourcePsychoCircles.h"

#include "CRender.h"
#include "ParamTable.h"
#include "RenderGuards.h"

std::string CResourcePsychoCircles::getType() {
    return "CResourcePsychoCircles";
}

void CResourcePsychoCircles::play(float) {
    OrthoGuard ortho(*renderer, 2, 2);
    ColorGuard savedColor(*renderer);
    const CPoint& color = pattern.color;
    renderer->setColor(color.x, color.y, color.z, color.w * alpha);
    BlendGuard blending(*renderer, false, 0);
    // The counts come from the pattern at every play, so a change to them shows on the next frame.
    const CircleWork work = pattern.frameWork();
    drawCircleGrid(*renderer, flatCircleGrid(pattern.radius, work.numX, work.numY), work.numVertex);
}

const ParamTable& CResourcePsychoCircles::params() const {
    static const ParamTable table{circlePatternParams<&CResourcePsychoCircles::pattern>()};
    return table;
}
