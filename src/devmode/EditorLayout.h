#pragma once

// A rectangle of the window in its own pixels, from the top-left corner.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect& other) const {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

// Where the editor's window puts the demo's picture and its panels: the inspector on the
// right, the timeline below, the picture in what is left, never under a panel.
struct EditorLayout {
    PixelRect picture;
    PixelRect timeline;
    PixelRect inspector;
};

constexpr int inspectorWidth = 360;
constexpr int timelineHeight = 240;

// The layout in a window of `windowWidth` x `windowHeight` for a picture of the demo's
// `pictureWidth` x `pictureHeight`: the picture shown whole, its aspect kept, pixel for
// pixel when there is room (never enlarged, never stretched), centred in its area. With
// the panels hidden the picture has the whole window and the panels are empty.
EditorLayout layoutEditor(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight, bool panelsShown);

// The window that shows the picture pixel for pixel beside its panels, made smaller (the
// picture scaled down) where the screen of `screenWidth` x `screenHeight` is smaller; a
// screen size of 0 is no limit.
void editorWindowSize(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight, int& windowWidth,
                      int& windowHeight);
