#include "CResourcePsychoCircles.h"

#include "CRender.h"
#include "ParamReader.h"
#include "RenderGuards.h"

std::string CResourcePsychoCircles::getType() {
    return "CResourcePsychoCircles";
}

void CResourcePsychoCircles::setParam(std::string name, std::string value) {
    pattern.read(ParamReader(name, value));
}

void CResourcePsychoCircles::init() {}

void CResourcePsychoCircles::start() {}

void CResourcePsychoCircles::deInit() {}

void CResourcePsychoCircles::play(float) {
    OrthoGuard ortho(*renderer, 2, 2);
    ColorGuard savedColor(*renderer);
    const CPoint& color = pattern.color;
    renderer->setColor(color.x, color.y, color.z, color.w * alpha);
    renderer->enableBlend();
    const CircleWork work = pattern.frameWork();
    drawCircleGrid(*renderer, flatCircleGrid(pattern.radius, work.numX, work.numY), work.numVertex);
    renderer->disableBlend();
}
