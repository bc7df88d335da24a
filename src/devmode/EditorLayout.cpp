#include "EditorLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture fitted into `area`: aspect kept, at most pixel for pixel, centred.
PixelRect fitted(const PixelRect& area, int pictureWidth, int pictureHeight) {
    if (area.width <= 0 || area.height <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {area.left, area.top, 0, 0};
    const double scale = std::min({1.0, double(area.width) / pictureWidth, double(area.height) / pictureHeight});
    PixelRect picture;
    picture.width = std::max(1, static_cast<int>(std::floor(pictureWidth * scale)));
    picture.height = std::max(1, static_cast<int>(std::floor(pictureHeight * scale)));
    picture.left = area.left + (area.width - picture.width) / 2;
    picture.top = area.top + (area.height - picture.height) / 2;
    return picture;
}

}  // namespace

EditorLayout layoutEditor(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool panelsShown) {
    EditorLayout layout;
    if (!panelsShown) {
        layout.picture = fitted({0, 0, windowWidth, windowHeight}, pictureWidth, pictureHeight);
        return layout;
    }
    // The panels keep their size while the window has room for them; a small window gives
    // them up to half of each side.
    const int side = std::min(inspectorWidth, windowWidth / 2);
    const int below = std::min(timelineHeight, windowHeight / 2);
    layout.inspector = {windowWidth - side, 0, side, windowHeight};
    layout.timeline = {0, windowHeight - below, windowWidth - side, below};
    layout.picture = fitted({0, 0, windowWidth - side, windowHeight - below}, pictureWidth, pictureHeight);
    return layout;
}

void editorWindowSize(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight, int& windowWidth,
                      int& windowHeight) {
    windowWidth = pictureWidth + inspectorWidth;
    windowHeight = pictureHeight + timelineHeight;
    if (screenWidth > 0) windowWidth = std::min(windowWidth, screenWidth);
    if (screenHeight > 0) windowHeight = std::min(windowHeight, screenHeight);
}
