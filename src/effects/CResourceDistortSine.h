#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "GridDistortionPass.h"

#include <vector>

// Slices the picture drawn so far into horizontal strips: every inner point of a column
// sways by a cosine of its row's height plus a sine of the row number ("distortsine").
class CResourceDistortSine : public CResource {
public:
    CResourceDistortSine();
    void play(float t) override;
    void init() override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    GridDistortionPass distortion;
    // (gridColumns + 1) × (gridRows + 1) points, column after column, sized by the counts
    // in force at init; later, larger counts are drawn only as far as the grid reaches.
    std::vector<CPoint> grid;
    unsigned gridColumns = 0, gridRows = 0;

private:
    void drawCells(const GridShape& shape);
};
