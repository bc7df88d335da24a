#pragma once
#include "CResource.h"
#include "CircleGrid.h"

// A staggered grid of filled circles in the flat -1 .. 1 view, stretched with the window.
class CResourcePsychoCircles : public CResource {
public:
    void play(float t) override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Colour, radius and counts.
    CirclePattern pattern;
};
