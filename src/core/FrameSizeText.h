#pragma once
#include <string>

// The largest frame the tools draw offscreen, whatever the screen: 4K UHD.
constexpr int largestCaptureWidth = 3840;
constexpr int largestCaptureHeight = 2160;

// Reads "1920x1080" (also with "X" or "*"); false unless both sides are whole numbers
// from 1 to the largest capture size.
bool parseFrameSize(const std::string& text, int& width, int& height);
