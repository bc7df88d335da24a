#include "CResourceSceneTGForest.h"

#include "CRender.h"
#include "DemoContext.h"
#include "SceneView.h"

CResourceSceneTGForest::CResourceSceneTGForest() : object(nullptr) {
    camera.SetFar(1, 10000);
}

CResourceSceneTGForest::~CResourceSceneTGForest() {
    if (renderer) withdrawSceneCamera(*renderer, camera);
}

std::string CResourceSceneTGForest::getType() {
    return "CResourceSceneTGForest";
}

void CResourceSceneTGForest::start() {
    object = demo->getResourceById("snow");
}

void CResourceSceneTGForest::play(float t) {
    const ScenePlaying mark(playing);
    if (!object || mark.alreadyPlaying()) return;
    SceneMatrices view(*renderer, true);
    aimSceneCamera(*renderer, camera, CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1));
    object->play(t);
}
