/*
 * Plays the resource with id "snow" through this scene's own camera, looked up when the scene
 * starts. While play runs, the scene marks itself as playing, so content that leads back here
 * returns at once. It then pushes the scene matrices and aims the camera before the content draws.
 */
#include "CResourceSceneTGForest.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ResourceNeeds.h"
#include "SceneView.h"

namespace {

// The resource the scene plays, looked up by this id when it starts.
const char* const contentId = "snow";

}  // namespace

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
    object = demo->getResourceById(contentId);
}

void CResourceSceneTGForest::play(float t) {
    const ScenePlaying mark(playing);
    // Nothing is drawn until start has found the resource.
    if (!object || mark.alreadyPlaying()) return;
    SceneMatrices view(*renderer, true);
    aimSceneCamera(*renderer, camera, CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1));
    object->play(t);
}

ResourceNeeds CResourceSceneTGForest::needs() const {
    return {{}, {contentId}};
}
