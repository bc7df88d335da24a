#pragma once
#include "BlurPasses.h"
#include "CResource.h"

// A zoom blur: one copy of the frame drawn as ever larger quads with falling opacity
// ("radialblur").
class CResourceRadialBlur : public CResource {
public:
    CResourceRadialBlur();
    void play(float t) override;
    void init() override;
    void start() override;
    void deInit() override;
    std::string getType() override;
    void setParam(std::string name, std::string value) override;

    BlurPasses blur;
};
