#pragma once
#include "CPoint.h"
#include "CRender.h"
#include "FrameCapture.h"
#include "RenderGuards.h"

#include <string>

// Passes a radial blur draws at most: a trail of a thousand passes is already finer than an
// 8-bit alpha can show, and a count of thousands is a typo or a negative number read as
// unsigned.
constexpr unsigned kMaxRadialPasses = 1024;

// What the radial, improved radial and box blurs share: their script parameters, the
// capture of the frame drawn so far, and the opening and closing around their passes.
class BlurPasses {
public:
    // largestTimes bounds the passes drawn, whatever "times" says.
    explicit BlurPasses(unsigned largestTimes);

    // The passes a frame draws: "times" is read as an unsigned count, so a negative text
    // wraps to a huge one; the bound keeps one frame's work in hand.
    unsigned passCount() const { return times < largestTimes ? times : largestTimes; }

    // True when the keyword is one of the blurs'.
    bool setParam(CRender* renderer, const std::string& name, const std::string& value);
    void init(CRender* renderer);

    // The window size and opacity a frame's passes draw with.
    struct Frame {
        float halfWidth, halfHeight;
        float opacity;  // a × the resource's alpha
    };

    // One frame: the picture drawn so far is copied into the capture, then
    // drawPasses(frame) draws in window pixels with the capture bound and blending on.
    template <class DrawPasses>
    void play(CRender& renderer, float alpha, DrawPasses drawPasses);

    CPoint color = CPoint(1, 1, 1, 1);
    FrameCapture capture;
    bool clean = false;
    unsigned times = 30;
    float incX = 20, incY = 20;
    bool blendEnabled = false;
    unsigned blendIndex = 0;

private:
    unsigned largestTimes;
};

template <class DrawPasses>
void BlurPasses::play(CRender& renderer, float alpha, DrawPasses drawPasses) {
    const Frame frame{renderer.getWidth() * 0.5f, renderer.getHeight() * 0.5f, color.w * alpha};
    // Cleared after the copy: the first pass still sees the earlier layers, unless it
    // copies again (the box blur), which then sees only the cleared window.
    CaptureDrawScope scope(renderer, capture, CaptureDrawScope::Copy::now,
                           {color, frame.opacity, clean, blendEnabled, blendIndex});
    drawPasses(frame);
}
