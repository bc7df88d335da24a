#pragma once
#include "CResource.h"
#include "PixelFilterPass.h"

// Keeps each colour channel of the picture drawn so far only where it is above its
// threshold ("filterhighpass"). Works on the processor: the window is read back
// at most once per "refresh" interval and the rule builds up on the buffer in between.
class CResourceFilterHighPass : public CResource {
public:
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    PixelFilterPass filter;
};
