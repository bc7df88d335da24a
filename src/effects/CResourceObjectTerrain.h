#pragma once
#include "CPoint.h"
#include "CResource.h"
#include "HeightMap.h"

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
    void start() override;
    void deInit() override;
    std::string getType() override;
    void setParam(std::string name, std::string value) override;

    // The height at (x, y), both wrapped as unsigned values through the map as loaded;
    // 0 without a map.
    unsigned char Height(int x, int y);
    // One prism between its top corner p1 and its bottom corner p2: six lit quads.
    void drawPrism(const CPoint& p1, const CPoint& p2);

    CPoint color;
    CPoint origin1;
    CPoint origin2;
    bool blendEnabled;
    int blendIndex;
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
};
