#pragma once
#include "BlurPasses.h"
#include "CResource.h"

// A zoom blur that copies the frame again after every quad, so each pass enlarges the
// already blurred picture ("radialblurimproved"). "inc_x" and "inc_y" are kept but unused.
class CResourceRadialBlurImproved : public CResource {
public:
    CResourceRadialBlurImproved();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    BlurPasses blur;
};
