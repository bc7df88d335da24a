#pragma once
#include "CPoint.h"
#include "PixelFilters.h"
#include "RenderGuards.h"

#include <string>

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

// What the six colour filters share: their script parameters, the pixel buffer, and the
// frame that reads the window back, rewrites the buffer and draws it over the window.
class PixelFilterPass {
public:
    PixelFilterPass() = default;
    ~PixelFilterPass() { deInit(); }
    PixelFilterPass(const PixelFilterPass&) = delete;
    PixelFilterPass& operator=(const PixelFilterPass&) = delete;

    // True when the keyword is one of the filters'.
    bool setParam(CRender* renderer, const std::string& name, const std::string& value);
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
    void play(CRender& renderer, PixelFilterClock& clock, float t, float startTime, ClearMode mode,
              Rule rule);

    CPoint color = CPoint(0, 0, 0, 1);
    unsigned char* buffer = nullptr;
    bool clear = false;
    CPoint threshold = CPoint(0.5f, 0.5f, 0.5f, 0.5f);
    CPoint thresholdChange = CPoint(0, 0, 0, 1);
    float refresh = 0.2f;
    // Accepted and kept, drawn by nothing.
    float radio = 0;
    int numVertex = 0;
    unsigned numX = 0, numY = 0;
    int blendIndex = 0;

private:
    // The part of the buffer that both the type's window size and this buffer's own size
    // cover; the size is taken from the window on the type's first frame.
    PixelImage coveredImage(CRender& renderer, PixelFilterClock& clock);
    void readBackIfDue(PixelFilterClock& clock, float t, PixelImage image);
    void prepareDrawing(CRender& renderer, ClearMode mode);
    void drawBack(CRender& renderer, PixelImage image);

    unsigned bufferWidth = 0, bufferHeight = 0;
};

template <class Rule>
void PixelFilterPass::play(CRender& renderer, PixelFilterClock& clock, float t, float startTime,
                           ClearMode mode, Rule rule) {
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
