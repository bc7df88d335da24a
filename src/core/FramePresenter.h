#pragma once
#include <vector>

class CRender;

// Takes a frame once every effect has drawn it: shows it in the window, or hands its
// pixels to whoever wants them (a video file, a test).
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void present(CRender& render) = 0;
};

// The plain player's: flush, swap to the window (which also handles its events).
class WindowPresenter : public FramePresenter {
public:
    void present(CRender& render) override;
};

// The pixels of one frame: 8-bit RGBA, rows from the bottom of the picture up, as
// OpenGL reads them.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Reads the frame as it is now, whole, into `pixels`.
void readFrame(CRender& render, FramePixels& pixels);
