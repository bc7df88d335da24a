#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "FrameCapture.h"

#include <string>

// A trail: the copy of this layer's picture taken on the previous played frame, drawn over
// the current frame, then the result copied for the next one ("motionblur"). Its blending
// mode is the base's custom blending.
class CResourceMotionBlur : public CResource {
public:
    CResourceMotionBlur();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    CPoint color;
    FrameCapture capture;
    bool clean;
    float incX, incY;
};
