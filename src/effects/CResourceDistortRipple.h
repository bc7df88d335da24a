#pragma once
#include "CResource.h"
#include "GridDistortionPass.h"

// Sways the column lines left and right and the row lines up and down on sine waves whose
// phase advances along the grid, over the picture drawn so far ("distortripple").
class CResourceDistortRipple : public CResource {
public:
    CResourceDistortRipple();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    GridDistortionPass distortion;
};
