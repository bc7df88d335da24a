#pragma once
#include <string>

#include "FramePresenter.h"

// Writes the frame as a new PNG file at `path` (relative to the demo folder). It never
// writes over a file: an existing path, one not ending in ".png", or a failed write is
// refused with `problem` saying why, and a partly written file is removed.
bool writeScreenshot(const FramePixels& frame, const std::string& path, std::string& problem);
