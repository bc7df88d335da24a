#pragma once
#include "CResource.h"
#include "GridDistortionPass.h"

// Turns the line positions about the window centre, line by line, inside a band around the
// vertical centre line, over the picture drawn so far ("distortpolar").
class CResourceDistortPolar : public CResource {
public:
    CResourceDistortPolar();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    GridDistortionPass distortion;
};
