#pragma once

class CRender;
class FrameCapture;

// A frame capture drawn back centred on the window and enlarged to the half sizes halfX,
// halfY in pixels (the window's own half sizes draw it in place; a negative half size
// turns it over). Only the part that falls inside the window is drawn, with its texture
// coordinates moved to match: the picture is the one the whole quad gives, and stays whole
// for any enlargement, where a quad far larger than the window passes the rasteriser's range
// and tears. A zero or undefined half size, or a capture that has no texture, draws nothing. The caller opens and
// closes the quad batch, with the capture bound.
void addCentredCaptureQuad(CRender& renderer, const FrameCapture& capture, float windowHalfWidth,
                           float windowHalfHeight, double halfX, double halfY);
