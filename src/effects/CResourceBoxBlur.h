#pragma once
#include "BlurPasses.h"
#include "CResource.h"

// Passes of four shifted copies of the frame (left, right, down, up), the shift doubling
// each pass ("boxblur"). "inc_x" and "inc_y" are kept but unused.
class CResourceBoxBlur : public CResource {
public:
    CResourceBoxBlur();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    BlurPasses blur;
};
