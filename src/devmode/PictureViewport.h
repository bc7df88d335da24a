#pragma once
#include "EditorLayout.h"

// The demo's frame, drawn offscreen at the demo's size, shown in the editor's window: copied
// into the picture's rectangle, the rest of the window cleared for the panels. Between
// show() and resume() the window is bound for drawing (the panels), after it the demo's
// own framebuffer again.
class PictureViewport {
public:
    // False when no offscreen framebuffer is bound; nothing is changed then.
    bool show(int pictureWidth, int pictureHeight, const PixelRect& picture, int windowHeight);
    void resume();
    // A load made the demo a new framebuffer and bound it: resume() binds that one from now on,
    // as the old one is gone.
    void follow();

private:
    int demoFramebuffer = 0;
};
