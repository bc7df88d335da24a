#pragma once
#include "CCamera.h"
#include "CPoint.h"
#include "CResource.h"

#include <string>

// The credits tube: its terrain ("obj_credits") lit red from above, seen straight down
// and scrolled along x at `speed.x` cells per second.
class CResourceSceneTubeBeginning : public CResource {
public:
    CResourceSceneTubeBeginning();
    // The renderer's own camera becomes the active one again if this scene's was.
    ~CResourceSceneTubeBeginning() override;

    void play(float t) override;
    ResourceNeeds needs() const override;
    void start() override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Found by id at start; null when the script has no such resource.
    CResource* object;
    CCamera camera;
    // True while play runs: the content may lead back to this scene.
    bool playing = false;
    // Accepted for scripts; this scene does not follow the bass.
    float bass;
    CPoint speed;
};
