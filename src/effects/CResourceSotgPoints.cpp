/*
 * Draws the points plane for one frame. It saves the projection and model matrices, places a
 * perspective camera that swings along x, and turns on white linear fog. It then draws the
 * pattern's circle grid at the pattern colour's opacity times alpha, with blending off, and
 * restores both matrices in reverse order. params exposes the shared circle keywords, which write
 * into pattern.
 */
#include "CResourceSotgPoints.h"

#include "CCamera.h"
#include "CRender.h"
#include "ParamTable.h"
#include "RenderGuards.h"

#include <GL/gl.h>

#include <cmath>

std::string CResourceSotgPoints::getType() {
    return "CResourceSotgPoints";
}

void CResourceSotgPoints::play(float t) {
    renderer->setProjectionMatrix();
    renderer->pushMatrix();
    renderer->setModelMatrix();
    renderer->pushMatrix();
    renderer->loadIdentity();

    // The eye swings along x with a period of 4 pi seconds.
    CCamera camera;
    camera.SetFar(1, 10000);
    // The eye's x runs from -4750 to 5250, starting at 250 when t is 0, while it keeps looking
    // toward (1, 1, 1).
    camera.Place(CPoint(250 + 5000 * std::sin(t * 0.5f), 3, 250, 1), CPoint(1, 1, 1, 1), CPoint(0, 1, 0, 1));
    camera.toOGL();

    const GLfloat fogColor[4] = {1, 1, 1, 1};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // The density is only used by the exponential fog modes, so with GL_LINEAR it changes nothing.
    glFogf(GL_FOG_DENSITY, 15);
    glFogf(GL_FOG_START, 1);
    glFogf(GL_FOG_END, 5000);
    glFogfv(GL_FOG_COLOR, fogColor);

    {
        ColorGuard savedColor(*renderer);
        const CPoint& color = pattern.color;
        renderer->setColor(color.x, color.y, color.z, color.w * alpha);
        BlendGuard blending(*renderer, false, 0);
        // frameWork may give fewer columns, rows or segments than the stored pattern.
        const CircleWork work = pattern.frameWork();
        drawCircleGrid(*renderer, planeCircleGrid(pattern.radius, work.numX, work.numY), work.numVertex);
    }

    glDisable(GL_FOG);
    renderer->setModelMatrix();
    renderer->popMatrix();
    // Ends with the projection matrix selected; effects after this one choose their own.
    renderer->setProjectionMatrix();
    renderer->popMatrix();
}

const ParamTable& CResourceSotgPoints::params() const {
    // Built once, on the first call, and shared by every instance.
    static const ParamTable table{circlePatternParams<&CResourceSotgPoints::pattern>()};
    return table;
}
