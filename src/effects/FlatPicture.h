#pragma once
#include "CPoint.h"

class CRender;

// Where and how large a picture is drawn, in window pixels with the origin at the window's
// centre and y upward. The scale applies first, so the centre is in scaled units.
struct PicturePlacement {
    float scaleX = 1, scaleY = 1;
    float centreX = 0, centreY = 0;
    float halfWidth = 0, halfHeight = 0;
};

// The look shared by the image and the image sequence: tint, opacity and blending mode.
struct PictureLook {
    CPoint color;
    float alpha = 1;
    bool blendEnabled = false;
    unsigned blendIndex = 0;
};

// One texture drawn whole and upright (texel row 0 at the bottom) on a quad, tinted by the
// look's colour at opacity a × alpha, blended with the look's mode when it has one.
void drawFlatPicture(CRender& renderer, unsigned texture, const PictureLook& look, const PicturePlacement& place);
