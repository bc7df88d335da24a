#pragma once
#include "CPoint.h"
#include "CRender.h"
#include "FrameCapture.h"

// Scope guards for effects: whatever path leaves a drawing call, the state it borrowed
// is given back. Construct an OrthoGuard before a ColorGuard before a BlendGuard, so that
// blending goes off first, then the colour is restored and the projection popped last.

// Saves the current colour now and sets it back on leaving the scope.
class ColorGuard {
public:
    explicit ColorGuard(CRender& renderer) : render(renderer) { render.getCurrentColor(saved); }
    ~ColorGuard() { render.setColor(saved); }
    ColorGuard(const ColorGuard&) = delete;
    ColorGuard& operator=(const ColorGuard&) = delete;

private:
    CRender& render;
    float saved[4] = {0, 0, 0, 0};
};

// The flat projection for the scope: orthoSet(w, h) now, orthoUnset() on leaving.
class OrthoGuard {
public:
    OrthoGuard(CRender& renderer, float w, float h) : render(renderer) { render.orthoSet(w, h); }
    ~OrthoGuard() { render.orthoUnset(); }
    OrthoGuard(const OrthoGuard&) = delete;
    OrthoGuard& operator=(const OrthoGuard&) = delete;

private:
    CRender& render;
};

// Blending on for the scope, with the declared mode `index` when one was chosen (otherwise
// the blend function in force stays); off on leaving.
class BlendGuard {
public:
    BlendGuard(CRender& renderer, bool modeChosen, unsigned index) : render(renderer) {
        render.enableBlend();
        if (modeChosen) render.blendFunc(index);
    }
    ~BlendGuard() { render.disableBlend(); }
    BlendGuard(const BlendGuard&) = delete;
    BlendGuard& operator=(const BlendGuard&) = delete;

private:
    CRender& render;
};

// A capture that lies over the window (FrameCapture::liesOverWindow) sampled texel for pixel
// for the scope (see FrameCapture::sampleTexelForPixel), and by the linear filter again on
// leaving, so that other drawers of the texture (an image without a source draws the first
// capture) still scale it smoothly. The capture stays bound for the whole scope. Any other
// capture keeps the linear filter: its quads scale it.
class TexelForPixelScope {
public:
    explicit TexelForPixelScope(FrameCapture& capture) : capture(capture), aligned(capture.liesOverWindow()) {
        if (aligned) capture.sampleTexelForPixel(true);
    }
    ~TexelForPixelScope() {
        if (aligned) capture.sampleTexelForPixel(false);
    }
    TexelForPixelScope(const TexelForPixelScope&) = delete;
    TexelForPixelScope& operator=(const TexelForPixelScope&) = delete;

private:
    FrameCapture& capture;
    bool aligned;
};

// Smooth shading for the scope, and the shading in force before on leaving. Shapes of one
// colour look the same either way, yet with flat shading (which every scene leaves) the
// software driver draws them wrong into an offscreen framebuffer (a capture, the editor's
// picture), where the window shows them right: the sample's ripple came out plain white.
class SmoothShadingScope {
public:
    explicit SmoothShadingScope(CRender& renderer) : render(renderer), wasSmooth(renderer.isSmoothShading()) {
        if (!wasSmooth) render.setSmoothShading(true);
    }
    ~SmoothShadingScope() {
        if (!wasSmooth) render.setSmoothShading(false);
    }
    SmoothShadingScope(const SmoothShadingScope&) = delete;
    SmoothShadingScope& operator=(const SmoothShadingScope&) = delete;

private:
    CRender& render;
    bool wasSmooth;
};

// How a frame capture is drawn back over the window: tint (r, g, b of `colour`) and
// opacity, the window cleared first or not, and the blending mode when one was chosen.
struct CaptureLook {
    CPoint colour;
    float opacity;
    bool clean;
    bool blendChosen;
    unsigned blendIndex;
};

// The frame in which the blurs, the distortions and the motion blur draw a capture back:
// the window's flat projection in pixels, blending on, the capture bound (and first filled
// with the picture drawn so far, when asked), the look's colour, and the window cleared when
// `clean`, after the copy, so that the capture still holds the earlier layers. On leaving:
// texturing off, blending off, the colour given back, the projection popped, in that order.
class CaptureDrawScope {
public:
    // now: the capture is filled from the frame first; kept: drawn as an earlier copy left it.
    enum class Copy { now, kept };

    CaptureDrawScope(CRender& renderer, FrameCapture& capture, Copy copy, const CaptureLook& look)
        : render(renderer),
          flat(renderer, static_cast<float>(renderer.getWidth()), static_cast<float>(renderer.getHeight())),
          savedColor(renderer),
          blending(renderer, look.blendChosen, look.blendIndex) {
        if (copy == Copy::now) {
            capture.capture();
        } else {
            capture.bind();
        }
        render.setColor(look.colour.x, look.colour.y, look.colour.z, look.opacity);
        if (look.clean) render.clear(0x4000);
    }
    ~CaptureDrawScope() { render.disableTexture(); }
    CaptureDrawScope(const CaptureDrawScope&) = delete;
    CaptureDrawScope& operator=(const CaptureDrawScope&) = delete;

private:
    CRender& render;
    OrthoGuard flat;
    ColorGuard savedColor;
    BlendGuard blending;
};
