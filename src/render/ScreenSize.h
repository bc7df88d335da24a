#pragma once

// The window's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// A script may give any number for a side ("-5", "0", "wide" read as 0, a typo). A side of
// 0 or less takes 4:3 of the other (height = width × 3 / 4, width = height × 4 / 3); both
// 0 or less give 640 × 480. No side comes out below 1; a side too large for an int is
// held at the largest int.
ScreenSize completeScreenSize(int width, int height);

// Each side brought down to at most the matching largest side (a largest side of 0 or
// less leaves that side as it is).
ScreenSize limitScreenSize(ScreenSize size, int largestWidth, int largestHeight);

// X sends window sides as 16-bit numbers: 65536 arrives as 0 and ends the program.
constexpr int largestWindowSide = 65535;
