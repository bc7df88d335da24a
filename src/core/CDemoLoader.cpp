/*
 * Draws the loading screen: the loader picture centred when it loaded, and below it an additive
 * progress bar whose length comes from loaderProgress. Both drawing steps use the renderer's
 * orthographic mode, and the frame is swapped at once because no frame loop runs during loading.
 */
#include "CDemo.h"
#include "LoaderProgress.h"

#include <GL/gl.h>

// Resources and timeline each contribute up to 50, and the sum is divided by 50. With 3 of 6
// resources done and 0 of 4 timeline effects, this gives 25 / 50 = 0.5. A zero count contributes
// nothing rather than dividing by zero.
float loaderProgress(unsigned resourcesDone, unsigned resourceCount, unsigned timelineDone, unsigned timelineCount) {
    const float resourceShare = resourceCount ? static_cast<float>(resourcesDone) / resourceCount * 50.0f : 0.0f;
    const float timelineShare = timelineCount ? static_cast<float>(timelineDone) / timelineCount * 50.0f : 0.0f;
    return (resourceShare + timelineShare) / 50.0f;
}

namespace {

// The bar sits 270 pixels left of and 176 below the centre and is 540 pixels when full.
const float barLeft = -270.0f;
const float barBottom = -176.0f;
const float barFullLength = 540.0f;

}  // namespace

void CDemo::loader() {
    if (!options.showLoader) return;
    const float progress = loaderProgress(resourcesDone, resourceCount, timelineDone, timelineCount);

    render.setColor(1, 1, 1, 1);
    render.orthoSet(-1, -1);
    render.setModelMatrix();
    // The push is paired with the popMatrix at the end, which undoes the bar's translate.
    render.pushMatrix();
    // A picture that failed to load has no texture to bind: only the bar is drawn.
    if (loaderTexture >= 0) {
        // The quad takes the image's own pixel size, centred on the origin.
        const float halfWidth = render.getTextureImgWidth(loaderTexture) / 2.0f;
        const float halfHeight = render.getTextureImgHeight(loaderTexture) / 2.0f;
        render.enableTexture();
        render.bindTexture(static_cast<unsigned>(loaderTexture));
        render.beginShapeQuads();
        render.setTextureCoord(0, 0);
        render.addVertex(-halfWidth, -halfHeight, 0, 0);
        render.setTextureCoord(1, 0);
        render.addVertex(halfWidth, -halfHeight, 0, 0);
        render.setTextureCoord(1, 1);
        render.addVertex(halfWidth, halfHeight, 0, 0);
        render.setTextureCoord(0, 1);
        render.addVertex(-halfWidth, halfHeight, 0, 0);
        render.endShape();
        render.disableTexture();
    }

    render.enableBlend();
    // Additive blending: the bar brightens whatever lies beneath it, at half strength from the 0.5
    // alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    render.setLineWidth(3);
    render.setColor(1, 1, 1, 0.5f);
    render.translate(barLeft, barBottom, 0);
    render.beginShapeLines();
    render.addVertex(0, 0, 0, 0);
    // A progress of 0.5 draws a 270-pixel bar.
    render.addVertex(barFullLength * progress, 0, 0, 0);
    render.endShape();

    render.setModelMatrix();
    render.popMatrix();
    render.disableBlend();
    render.orthoUnset();
    render.flush();
    // The picture is shown immediately, since nothing else presents frames while the script loads.
    render.swapBuffers();
}
