#pragma once
#include "CPoint.h"
#include "CResource.h"

#include <string>

// A flat colour over the whole window ("colorplane"); its blending mode is the base's
// custom blending.
class CResourceColorPlane : public CResource {
public:
    CResourceColorPlane();
    void play(float t) override;
    std::string getType() override;
    const ParamTable& params() const override;

    CPoint color;
};
