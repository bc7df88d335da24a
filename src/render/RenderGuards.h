#pragma once
#include "CRender.h"

// Scope guards for effects: whatever path leaves a drawing call, the state it borrowed
// is given back. Construct an OrthoGuard before a ColorGuard, so that the colour is
// restored first and the projection popped last.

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
