#pragma once
#include "CResource.h"
#include "PixelFilterPass.h"

// Replaces each 2×2 block of the picture drawn so far by an ordered pattern of full and
// empty channels ("filterdithering"). Works on the processor: the window is read back
// at most once per "refresh" interval and the rule builds up on the buffer in between.
class CResourceFilterDithering : public CResource {
public:
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    PixelFilterPass filter;
};
