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
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    BlurPasses blur;
};
