#pragma once
#include "BlendingParam.h"
#include "CPoint.h"
#include "ParamTable.h"
#include "PixelFilters.h"
#include "RenderGuards.h"

#include <vector>

// Shared by every resource of one filter type: the window size, fixed on the type's first
// frame, and the song time of the type's last read-back.
struct PixelFilterClock {
    bool sized = false;
    int width = 0, height = 0;
    float lastReadBack = 0;

    // True when more than `refresh` seconds have passed since the last read-back; a song
    // time that went backwards waits until it has passed the last read-back again.
    bool readBackDue(float t, float refresh) const { return t - lastReadBack > refresh; }
};

// What the six colour filters share: their script parameters (see pixelFilterParams), the
// pixel buffer, and the frame that reads the window back, rewrites the buffer and draws it
// over the window.
class PixelFilterPass {
public:
    // A black, transparent buffer of the window's size, so that a filter playing before its
    // first read-back draws something defined.
    void init(CRender* renderer);
    void deInit();

    // What clearing does besides clearing: the high-pass blends its pixels back in either
    // case, the others write them unblended over the cleared window.
    enum class ClearMode { thenBlend, withoutBlend };

    // One frame: read-back when the type's clock says so, rule(image, thresholds) over the
    // buffer, then the buffer drawn back at the window's lower-left corner.
    template <class Rule>
    void play(CRender& renderer, PixelFilterClock& clock, float t, float startTime, ClearMode mode, Rule rule);

    CPoint color = CPoint(0, 0, 0, 1);
    // R, G, B, A bytes of the buffer's pixels, rows from the bottom of the window up.
    std::vector<unsigned char> buffer;
    bool clear = false;
    CPoint threshold = CPoint(0.5f, 0.5f, 0.5f, 0.5f);
    CPoint thresholdChange = CPoint(0, 0, 0, 1);
    float refresh = 0.2f;
    // Accepted and kept, drawn by nothing.
    float radio = 0;
    int numVertex = 0;
    unsigned numX = 0, numY = 0;
    bool blendEnabled = false;
    unsigned blendIndex = 0;

private:
    // The part of the buffer that both the type's window size and this buffer's own size
    // cover; the size is taken from the window on the type's first frame.
    PixelImage coveredImage(CRender& renderer, PixelFilterClock& clock);
    void readBackIfDue(PixelFilterClock& clock, float t, PixelImage image);
    void prepareDrawing(CRender& renderer, ClearMode mode);
    void drawBack(CRender& renderer, PixelImage image);

    unsigned bufferWidth = 0, bufferHeight = 0;
};

// The rows every colour filter declares for its PixelFilterPass member `Filter`. The filters
// draw the window's own pixels back: their colour, blending and a few more are accepted and
// kept, and nothing drawn depends on them.
template <auto Filter>
std::vector<ParamDecl> pixelFilterParams() {
    using Pass = PixelFilterPass;
    const auto load = ParamTiming::Load, frame = ParamTiming::Frame;
    const char* const unused = "accepted, not used";
    ParamDecl blending = blendingParam<Filter, &Pass::blendEnabled, &Pass::blendIndex>();
    blending.timing = load;
    blending.description = unused;
    return {
        {"clear",
         ParamKind::Flag,
         "no",
         {},
         frame,
         "\"yes\" clears the window and draws the pixels back unblended (the high-pass still blends)",
         setField<Filter, &Pass::clear>},
        {"refresh",
         ParamKind::Real,
         "0.2",
         {},
         frame,
         "least seconds between two read-backs of the window",
         setField<Filter, &Pass::refresh>},
        {"thres_r",
         ParamKind::Real,
         "0.5",
         {},
         frame,
         "red threshold at the effect's start, 0 to 255",
         setField<Filter, &Pass::threshold, &CPoint::x>},
        {"thres_g",
         ParamKind::Real,
         "0.5",
         {},
         frame,
         "green threshold at the effect's start, 0 to 255",
         setField<Filter, &Pass::threshold, &CPoint::y>},
        {"thres_b",
         ParamKind::Real,
         "0.5",
         {},
         frame,
         "blue threshold at the effect's start, 0 to 255",
         setField<Filter, &Pass::threshold, &CPoint::z>},
        {"thres_a", ParamKind::Real, "0.5", {}, load, unused, setField<Filter, &Pass::threshold, &CPoint::w>},
        {"thres_modif_r",
         ParamKind::Real,
         "0",
         {},
         frame,
         "change of the red threshold per second of the effect",
         setField<Filter, &Pass::thresholdChange, &CPoint::x>},
        {"thres_modif_g",
         ParamKind::Real,
         "0",
         {},
         frame,
         "change of the green threshold per second of the effect",
         setField<Filter, &Pass::thresholdChange, &CPoint::y>},
        {"thres_modif_b",
         ParamKind::Real,
         "0",
         {},
         frame,
         "change of the blue threshold per second of the effect",
         setField<Filter, &Pass::thresholdChange, &CPoint::z>},
        {"thres_modif_a", ParamKind::Real, "1", {}, load, unused, setField<Filter, &Pass::thresholdChange, &CPoint::w>},
        {"r", ParamKind::Colour, "1", {}, load, unused, setField<Filter, &Pass::color, &CPoint::x>},
        {"g", ParamKind::Colour, "1", {}, load, unused, setField<Filter, &Pass::color, &CPoint::y>},
        {"b", ParamKind::Colour, "1", {}, load, unused, setField<Filter, &Pass::color, &CPoint::z>},
        {"a", ParamKind::Colour, "1", {}, load, unused, setField<Filter, &Pass::color, &CPoint::w>},
        blending,
        {"radio", ParamKind::Real, "0", {}, load, unused, setField<Filter, &Pass::radio>},
        {"num_vertex", ParamKind::Whole, "0", {}, load, unused, setField<Filter, &Pass::numVertex>},
        {"num_x",
         ParamKind::Whole,
         "0",
         {},
         load,
         unused,
         [](CResource& resource, const ParamReader& param) {
             const int count = param.asInteger();
             memberAt<Filter, &Pass::numX>(resource) = count > 1022 ? 1024 : static_cast<unsigned>(count);
         }},
        {"num_y",
         ParamKind::Whole,
         "0",
         {},
         load,
         unused,
         [](CResource& resource, const ParamReader& param) {
             const int count = param.asInteger();
             memberAt<Filter, &Pass::numY>(resource) = count > 766 ? 768 : static_cast<unsigned>(count);
         }},
    };
}

template <class Rule>
void PixelFilterPass::play(CRender& renderer, PixelFilterClock& clock, float t, float startTime, ClearMode mode,
                           Rule rule) {
    const PixelImage image = coveredImage(renderer, clock);
    OrthoGuard flat(renderer, -1, -1);
    readBackIfDue(clock, t, image);
    prepareDrawing(renderer, mode);
    const float elapsed = t - startTime;
    const CPoint thresholds(movingThreshold(threshold.x, thresholdChange.x, elapsed),
                            movingThreshold(threshold.y, thresholdChange.y, elapsed),
                            movingThreshold(threshold.z, thresholdChange.z, elapsed),
                            movingThreshold(threshold.w, thresholdChange.w, elapsed));
    rule(image, thresholds);
    drawBack(renderer, image);
}
