#pragma once
#include "CResource.h"
#include "PixelFilterPass.h"

// Rotates the colour channels of the picture drawn so far: red takes green, green takes
// blue, blue takes red ("filterflipcolors"). Works on the processor: the window is read back
// at most once per "refresh" interval and the rule builds up on the buffer in between.
class CResourceFilterFlipColors : public CResource {
public:
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    PixelFilterPass filter;
};
