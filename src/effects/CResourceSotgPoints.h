#pragma once
#include "CResource.h"
#include "CircleGrid.h"

// The staggered circle grid laid out in a 10 000-unit plane, seen through a swinging
// perspective camera in white linear fog.
class CResourceSotgPoints : public CResource {
public:
    void play(float t) override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Colour, radius and counts.
    CirclePattern pattern;
};
