#pragma once
#include "FramePresenter.h"

class CRender;

// The picture of a paused song. Drawing the same song time again is not the same picture
// for every effect (feedback blurs and particles move on with every frame drawn), so a
// paused frame is drawn once, kept, and shown again pixel for pixel until something
// changes it.
class HeldFrame {
public:
    // Keeps the frame as it is drawn now.
    void save(CRender& render);
    // Draws the kept frame over the whole window, leaving no OpenGL state changed.
    void draw() const;
    void clear() { pixels = FramePixels(); }
    bool isEmpty() const { return pixels.rgba.empty(); }

private:
    FramePixels pixels;
};
