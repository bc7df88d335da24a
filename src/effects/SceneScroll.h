#pragma once
#include <string>

// Whole cells a scene has scrolled after t seconds at `cellsPerSecond`: the product
// truncated toward zero. Products past the int range stop at its ends; NaN gives 0.
int scrolledCells(float t, float cellsPerSecond);

// The greetings scene's scrolling: one for the loaded demo, shared by every greetings
// scene, starting afresh with each load.
struct GreetingsScroll {
    // A frame whose bass is above this is loud: the map jumps.
    static constexpr double loudBass = 0.65;

    int offsetX = 0;
    int offsetY = 0;
    float t2 = 0.0f;  // music time of the last sideways step

    struct Steps {
        bool rows;     // offsetY moved: a loud frame jumps the map by 5 rows
        bool columns;  // offsetX moved: every frame whose time moved on steps 2 cells
    };
    Steps advance(float bass, float t);
};

// Parameter values as the scenes hand them to their content: "%d" and "%f".
std::string intParamText(int value);
std::string realParamText(float value);
