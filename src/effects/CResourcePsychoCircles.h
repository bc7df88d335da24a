#pragma once
#include "CResource.h"
#include "CircleGrid.h"

// A staggered grid of filled circles in the flat -1 .. 1 view, stretched with the window.
class CResourcePsychoCircles : public CResource {
public:
    void play(float t) override;
    void init() override;
    void start() override;
    void deInit() override;
    std::string getType() override;
    void setParam(std::string name, std::string value) override;

    // Colour, radius and counts.
    CirclePattern pattern;
};
