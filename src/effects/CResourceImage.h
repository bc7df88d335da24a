#pragma once
#include "CPoint.h"
#include "CResource.h"

#include <string>

// One picture from an image file, drawn at its own size (or over the window when
// stretched), scaled, and moving at a constant speed from an offset at the effect's start
// ("image").
class CResourceImage : public CResource {
public:
    CResourceImage();
    void play(float t) override;
    void init() override;
    ResourceNeeds needs() const override;
    std::string getType() override;
    const ParamTable& params() const override;

    CPoint color;
    std::string imagePath;
    // -1 until a picture has loaded: nothing is drawn then.
    int textureIndex;
    float textureWidth, textureHeight;
    float imageWidth, imageHeight;
    float speedX, speedY;
    float iniPosX, iniPosY;
    float scaleX, scaleY;
    bool stretch;
    bool blendEnabled;
    unsigned blendIndex;
};
