#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "FrameCapture.h"

// A small patch of random grey cells in the window's lower-left corner, copied into a
// texture and tiled 4 x 4 over the cleared window.
class CResourcePsychoWhiteNoise : public CResource {
public:
    CResourcePsychoWhiteNoise();

    void play(float t) override;
    void init() override;
    // Frees the capture texture init made.
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Tint of the tiles; its alpha is not used, the effect's alpha is.
    CPoint color;
    // Noise cells across and down, 0 to 198 or 200.
    unsigned numX;
    unsigned numY;
    // The capture texture (its handle is the texture index).
    FrameCapture capture;
    bool blendEnabled;
    unsigned blendIndex;
};
