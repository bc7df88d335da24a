#pragma once
#include "CPoint.h"
#include "CResource.h"

#include <string>
#include <vector>

// A flip-book: the loaded frames shown one after the other at a frame rate, moving like an
// image or stretched over the window ("imagesequence").
class CResourceImageSequence : public CResource {
public:
    CResourceImageSequence();
    void play(float t) override;
    void init() override;
    ResourceNeeds needs() const override;
    std::string getType() override;
    const ParamTable& params() const override;

    CPoint color;
    // Handles of the frames that loaded, in order.
    std::vector<unsigned> frameTextures;
    std::vector<std::string> frameNames;
    std::string framePath;
    // Texture size of the first frame: the drawn size when not stretched.
    float frameWidth, frameHeight;
    bool stretch;
    float fps;
    float framePeriod;
    // A modifier may drive it anywhere; a value outside the loaded frames draws nothing.
    int currentFrame;
    float speedX, speedY;
    float iniPosX, iniPosY;
    bool blendEnabled;
    unsigned blendIndex;
};
