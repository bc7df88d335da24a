#pragma once
#include "CCamera.h"
#include "CResource.h"

#include <string>

// The greetings tube: its terrain ("obj_greetings") lit white from below, scrolled two
// cells every frame, jumped five rows on loud frames and raised by the bass.
class CResourceSceneTubeGreetings : public CResource {
public:
    CResourceSceneTubeGreetings();
    // The renderer's own camera becomes the active one again if this scene's was.
    ~CResourceSceneTubeGreetings() override;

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
    // The music's link: the threshold for row jumps and the prism height (x 100).
    float bass;
};
