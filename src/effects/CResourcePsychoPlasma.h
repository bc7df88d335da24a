#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "PlasmaPattern.h"

// A grid of cells coloured from the sum of four cosine-table lookups whose phases drift
// over time.
class CResourcePsychoPlasma : public CResource {
public:
    CResourcePsychoPlasma();

    void play(float songTime) override;
    void init() override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Multiplies the cell colours; its alpha times the effect's is the cells' alpha.
    CPoint color;
    // Cells across and down, 0 to 98 or 100.
    unsigned numX;
    unsigned numY;
    int cosTable[plasmaTableSize];
};
