#include "CResourceSceneTubeBeginning.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"
#include "SceneScroll.h"
#include "SceneView.h"

#include <GL/gl.h>

namespace {

// The resource the scene plays, looked up by this id when it starts.
const char* const contentId = "obj_credits";

}  // namespace

CResourceSceneTubeBeginning::CResourceSceneTubeBeginning() : object(nullptr), bass(0.0f), speed(0, 0, 0, 1) {
    camera.SetFar(1, 10000);
    camera.SetFov(60);
}

CResourceSceneTubeBeginning::~CResourceSceneTubeBeginning() {
    if (renderer) withdrawSceneCamera(*renderer, camera);
}

std::string CResourceSceneTubeBeginning::getType() {
    return "CResourceSceneTubeBeginning";
}

void CResourceSceneTubeBeginning::start() {
    object = demo->getResourceById(contentId);
}

void CResourceSceneTubeBeginning::play(float t) {
    const ScenePlaying mark(playing);
    if (!object || mark.alreadyPlaying()) return;
    {
        SceneMatrices view(*renderer, false);
        renderer->scale(0.2, 0.2, 0.2);
        static const float red[4] = {1, 0, 0, 1};
        static const float overhead[4] = {0, 20, 0, 1};
        placeLight1(red, overhead);
        glEnable(GL_LIGHT1);
        glShadeModel(GL_SMOOTH);
        clearSceneDepth();
        // Straight down, with -z at the top of the picture.
        aimSceneCamera(*renderer, camera, CPoint(0, 170, 0, 1), CPoint(0, 0, 0, 1), CPoint(0, 0, -1, 1));
        lightShinyFronts();
        object->setParam("offset_x", intParamText(scrolledCells(t, speed.x)));
        renderer->translate(-90, 0, 0);
        object->play(t);
    }
    // One projection level more than the scene pushed: the one a full-screen window
    // pushes when it opens, once. A normal window has none, and popping one would
    // underflow; inside another scene the level on top is that scene's, which it pops
    // itself.
    if (SceneMatrices::openCount() == 0) renderer->popScreenProjectionLevel();
    renderer->setModelMatrix();
    switchSceneLightingOff();
}

const ParamTable& CResourceSceneTubeBeginning::params() const {
    using Self = CResourceSceneTubeBeginning;
    static const ParamTable table{
        {"speed_x",
         ParamKind::Real,
         "0",
         {},
         ParamTiming::Frame,
         "cells per second the terrain scrolls; its offset_x is song time times speed_x",
         setField<&Self::speed, &CPoint::x>},
        {"bass", ParamKind::Real, "0", {}, ParamTiming::Load, "accepted, not used", setField<&Self::bass>},
    };
    return table;
}

ResourceNeeds CResourceSceneTubeBeginning::needs() const {
    return {{}, {contentId}};
}
