// Height maps of the two tube scenes' terrains: raw bytes, one per cell, no header. A map
// row runs along x (its length is the terrain's "num_points_y"), rows follow each other
// along z ("num_points_x" rows). Both scene cameras show x to the right and z downwards,
// so a map reads like a picture: row 0 at the top, column 0 at the left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct HeightMap {
    int rowLength;  // terrain "num_points_y"
    int rows;       // terrain "num_points_x"
    std::vector<uint8_t> heights;
    bool save(const std::string& path) const;
};

// One line of credits for the beginning tube, placed where its scroll window is when the
// scene starts (DemoPlan.h).
HeightMap makeCreditsMap();
// Lines of greetings stacked from top to bottom, each repeated along its row, for the
// greetings tube that scrolls sideways every frame and moves up a few rows on bass hits.
HeightMap makeGreetingsMap();
