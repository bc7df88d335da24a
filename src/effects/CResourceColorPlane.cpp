/*
 * Fills the whole window with one colour, its opacity scaled by the effect's alpha and its
 * blending read from the base's custom blending fields.
 */
#include "CResourceColorPlane.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "ParamTable.h"
#include "RenderGuards.h"

CResourceColorPlane::CResourceColorPlane() : color(0, 0, 0, 1) {}

void CResourceColorPlane::play(float) {
    // A view from -1 to 1 on both axes, whatever the window's size.
    OrthoGuard flat(*renderer, 2, 2);
    ColorGuard savedColor(*renderer);
    // E.g. color.w 0.8 at alpha 0.5 draws at an opacity of 0.4.
    renderer->setColor(color.x, color.y, color.z, color.w * alpha);
    BlendGuard blending(*renderer, customBlending, customBlendingIndex);
    renderer->beginShapeQuads();
    renderer->addVertex(-1, -1, 0, 0);
    renderer->addVertex(1, -1, 0, 0);
    renderer->addVertex(1, 1, 0, 0);
    renderer->addVertex(-1, 1, 0, 0);
    renderer->endShape();
}

std::string CResourceColorPlane::getType() {
    return "CResourceColorPlane";
}

// Built once and shared by every colour plane; the blending row writes the base's fields that play
// hands to BlendGuard.
const ParamTable& CResourceColorPlane::params() const {
    static const ParamTable table{
        colourParams<&CResourceColorPlane::color>(),
        {blendingParam<&CResource::customBlending, &CResource::customBlendingIndex>()},
    };
    return table;
}
