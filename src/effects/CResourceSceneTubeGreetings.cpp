/*
 * Plays "obj_greetings" as terrain, lit by a white light below pointing up and seen from above and
 * to the side towards (0, 0, 150). Each frame a scroll shared by every greetings scene of the demo
 * advances with the bass and time. The terrain's offset is passed on only for the axis that moved,
 * while the prism height follows the bass every frame. Lighting is switched off after the scene
 * matrices are given back.
 */
#include "CResourceSceneTubeGreetings.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"
#include "SceneScroll.h"
#include "SceneView.h"

#include <GL/gl.h>

namespace {

// The resource the scene plays, looked up by this id when it starts.
const char* const contentId = "obj_greetings";

}  // namespace

CResourceSceneTubeGreetings::CResourceSceneTubeGreetings() : object(nullptr), bass(0.0f) {
    camera.SetFar(1, 10000);
    camera.SetFov(60);
}

CResourceSceneTubeGreetings::~CResourceSceneTubeGreetings() {
    if (renderer) withdrawSceneCamera(*renderer, camera);
}

std::string CResourceSceneTubeGreetings::getType() {
    return "CResourceSceneTubeGreetings";
}

void CResourceSceneTubeGreetings::start() {
    object = demo->getResourceById(contentId);
}

void CResourceSceneTubeGreetings::play(float t) {
    const ScenePlaying mark(playing);
    // Returning before the shared scroll is touched keeps a nested or unstarted scene from
    // advancing it.
    if (!object || mark.alreadyPlaying()) return;
    // One scroll for the loaded demo, shared by every greetings scene.
    GreetingsScroll& scroll = demo->shared<GreetingsScroll>();

    {
        SceneMatrices view(*renderer, true);
        renderer->scale(0.2, 0.2, 0.2);
        static const float white[4] = {1, 1, 1, 1};
        static const float below[4] = {-100, -300, 0, 1};
        static const float upward[3] = {0, 1, 0};
        placeLight1(white, below);
        glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, upward);
        glEnable(GL_LIGHT1);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        clearSceneDepth();
        // The camera sits at x -50, 170 up, and looks down at the terrain's middle row line at z
        // 150.
        aimSceneCamera(*renderer, camera, CPoint(-50, 170, 150, 1), CPoint(0, 0, 150, 1), CPoint(0, 1, 0, 1));
        lightShinyFronts();

        // The steps tell which axes moved this frame, so unchanged offsets are not sent again.
        const GreetingsScroll::Steps steps = scroll.advance(bass, t);
        if (steps.rows) object->setParam("offset_y", intParamText(scroll.offsetY));
        if (steps.columns) object->setParam("offset_x", intParamText(scroll.offsetX));
        // A bass of 0.5 gives prism_height 50.
        object->setParam("prism_height", realParamText(bass * 100));
        object->play(t);
    }
    switchSceneLightingOff();
}

const ParamTable& CResourceSceneTubeGreetings::params() const {
    // Built once and shared by every instance.
    static const ParamTable table{
        {"bass",
         ParamKind::Real,
         "0",
         {},
         ParamTiming::Frame,
         "above 0.65 the map jumps 5 rows; the prisms reach bass times 100 down",
         setField<&CResourceSceneTubeGreetings::bass>},
    };
    return table;
}

ResourceNeeds CResourceSceneTubeGreetings::needs() const {
    return {{}, {contentId}};
}
