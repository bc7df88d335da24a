#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "HeightMap.h"
#include "Prism.h"

#include <string>

// A field of rectangular prisms raised from a raw 8-bit height map, one per non-zero
// cell. The map repeats in both directions, so changing the offsets every frame scrolls
// it endlessly (the tube scenes do).
class CResourceObjectTerrain : public CResource {
public:
    CResourceObjectTerrain();

    void play(float t) override;
    void init() override;
    ResourceNeeds needs() const override;
    void deInit() override;
    std::string getType() override;
    const ParamTable& params() const override;

    // The height at (x, y), both wrapped as unsigned values through the map as loaded;
    // 0 without a map.
    unsigned char Height(int x, int y);

    CPoint color;
    CPoint origin1;
    CPoint origin2;
    bool blendEnabled;
    unsigned blendIndex;
    std::string fileName;
    bool hasFile;
    // The names are the script's: num_points_y is the length of a map row (along x),
    // num_points_x the number of rows (along z).
    unsigned numPointsY;
    unsigned numPointsX;
    unsigned dataSize;
    int drawMaxX;
    int drawMaxY;
    // Keeps the shape it was loaded with, so later changes of num_points never make a
    // read leave it.
    HeightMap heights;
    int step;
    CPoint scale;
    float prismWidth;
    float prismHeight;
    bool translateX;
    bool translateY;
    int offsetX;
    int offsetY;

private:
    // Draws the prisms gathered so far and empties the batch.
    void drawBatch();

    // Prisms waiting for their draw call; its room is kept from frame to frame.
    PrismQuads batch;
};
