#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "FireGrid.h"

// A cellular fire over the lower half of the window: random hot cells at the bottom, each
// row above the average of the cells below it.
class CResourcePsychoFire : public CResource {
public:
    CResourcePsychoFire();

    void play(float songTime) override;
    void init() override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Accepted, but the fire draws its own colours.
    CPoint color;
    // Made by init with the counts of that moment; later counts leave it as it is.
    FireGrid cells;
    // Columns and rows, 0 to 98 or 100.
    unsigned numX;
    unsigned numY;
    // Bottom rows lit by init.
    unsigned numBase;
};
