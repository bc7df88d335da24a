/*
 * Draws one textured quad in the flat view. The guards restore the view, colour and blending when
 * the function returns, while the texture is turned off explicitly.
 */
#include "FlatPicture.h"

#include "CRender.h"
#include "RenderGuards.h"

void drawFlatPicture(CRender& renderer, unsigned texture, const PictureLook& look, const PicturePlacement& place) {
    OrthoGuard flat(renderer, -1, -1);
    ColorGuard savedColor(renderer);
    renderer.setColor(look.color.x, look.color.y, look.color.z, look.color.w * look.alpha);
    BlendGuard blending(renderer, look.blendEnabled, look.blendIndex);
    renderer.enableTexture();
    renderer.bindTexture(texture);

    renderer.setModelMatrix();
    renderer.pushMatrix();
    // The scale is set before the translation, so the centre is scaled: a centre of 10 at scale 2
    // lands at 20 pixels.
    renderer.scale(place.scaleX, place.scaleY, 1);
    renderer.translate(place.centreX, place.centreY, 0);
    const float w = place.halfWidth, h = place.halfHeight;
    renderer.beginShapeQuads();
    renderer.setTextureCoord(0, 0);
    renderer.addVertex(-w, -h, 0, 0);
    renderer.setTextureCoord(1, 0);
    renderer.addVertex(w, -h, 0, 0);
    renderer.setTextureCoord(1, 1);
    renderer.addVertex(w, h, 0, 0);
    renderer.setTextureCoord(0, 1);
    renderer.addVertex(-w, h, 0, 0);
    renderer.endShape();
    // Restores the model matrix before the guards unwind.
    renderer.popMatrix();

    renderer.disableTexture();
}
