#pragma once
#include "CResource.h"
#include "PixelFilterPass.h"

// Turns the picture drawn so far grey by the 8-bit sum of each pixel's channels ("filtermidtone"). Works on the
// processor: the window is read back at most once per "refresh" interval and the rule builds up on the buffer in
// between.
class CResourceFilterMidTone : public CResource {
public:
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    PixelFilterPass filter;
};
