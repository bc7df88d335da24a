#pragma once
#include "CCamera.h"
#include "CResource.h"

#include <string>

// The forest: its snow resource ("snow") seen from (100, 0, 100) towards the origin.
class CResourceSceneTGForest : public CResource {
public:
    CResourceSceneTGForest();
    // The renderer's own camera becomes the active one again if this scene's was.
    ~CResourceSceneTGForest() override;

    void play(float t) override;
    ResourceNeeds needs() const override;
    void start() override;
    std::string getType() override;

    // Found by id at start; null when the script has no such resource.
    CResource* object;
    CCamera camera;
    // True while play runs: the content may lead back to this scene.
    bool playing = false;
};
