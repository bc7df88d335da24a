#pragma once
#include "BlendingParam.h"
#include "CPoint.h"
#include "CRender.h"
#include "FrameCapture.h"
#include "ParamTable.h"
#include "RenderGuards.h"

#include <vector>

// Passes a radial blur draws at most: a trail of a thousand passes is already finer than an
// 8-bit alpha can show, and a count of thousands is a typo or a negative number read as
// unsigned.
constexpr unsigned maxRadialPasses = 1024;

// What the radial, improved radial and box blurs share: their script parameters (see
// blurPassParams), the capture of the frame drawn so far, and the frame around their passes.
class BlurPasses {
public:
    // largestTimes bounds the passes drawn, whatever "times" says.
    explicit BlurPasses(unsigned largestTimes);

    // The passes a frame draws: "times" is read as an unsigned count, so a negative text
    // wraps to a huge one; the bound keeps one frame's work in hand.
    unsigned passCount() const { return times < largestTimes ? times : largestTimes; }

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

// The rows every blur of passes declares for its BlurPasses member `Blur`: colour, "times"
// (0 counts as 1; timesRange says how many passes the type draws at most), "clean" and
// "blending".
template <auto Blur>
std::vector<ParamDecl> blurPassParams(const ParamRange& timesRange) {
    const auto frame = ParamTiming::Frame;
    std::vector<ParamDecl> rows = colourParams<Blur, &BlurPasses::color>();
    rows.insert(rows.end(), {
                                {"times", ParamKind::Count, "30", timesRange, frame, "passes drawn",
                                 [](CResource& resource, const ParamReader& param) {
                                     unsigned& times = memberAt<Blur, &BlurPasses::times>(resource);
                                     times = param.asCount();
                                     if (times == 0) times = 1;
                                 }},
                                {"clean",
                                 ParamKind::Flag,
                                 "no",
                                 {},
                                 frame,
                                 "\"yes\" clears the window before the passes draw",
                                 setField<Blur, &BlurPasses::clean>},
                                blendingParam<Blur, &BlurPasses::blendEnabled, &BlurPasses::blendIndex>(),
                            });
    return rows;
}

// "inc_x" and "inc_y" for the blurs whose passes grow by their own rule: kept, never drawn.
template <auto Blur>
std::vector<ParamDecl> unusedIncreaseParams() {
    const auto load = ParamTiming::Load;
    return {
        {"inc_x", ParamKind::Real, "20", {}, load, "accepted, not used", setField<Blur, &BlurPasses::incX>},
        {"inc_y", ParamKind::Real, "20", {}, load, "accepted, not used", setField<Blur, &BlurPasses::incY>},
    };
}

template <class DrawPasses>
void BlurPasses::play(CRender& renderer, float alpha, DrawPasses drawPasses) {
    const Frame frame{renderer.getWidth() * 0.5f, renderer.getHeight() * 0.5f, color.w * alpha};
    // Cleared after the copy: the first pass still sees the earlier layers, unless it
    // copies again (the box blur), which then sees only the cleared window.
    CaptureDrawScope scope(renderer, capture, CaptureDrawScope::Copy::now,
                           {color, frame.opacity, clean, blendEnabled, blendIndex});
    drawPasses(frame);
}
