#pragma once
#include "CRender.h"
#include "CResource.h"
#include "DemoContext.h"
#include "GLContext.h"
#include "LoadedResource.h"

#include <GL/gl.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Helpers for effects that work on the picture drawn so far: paint a known picture, make a
// resource as the loader does, and look at what a play left in the window.

using Params = std::vector<std::pair<std::string, std::string>>;

// A resource set up as the loader sets it up in the demo whose context is `demo`: attached,
// the script's parameters, then init.
template <class Type>
std::unique_ptr<Type> loaded(CRender& render, DemoContext& demo, const Params& params = {}) {
    auto resource = std::make_unique<Type>();
    attachAsLoaded(*resource, render, demo);
    for (const auto& [name, value] : params) resource->setParam(name, value);
    resource->init();
    return resource;
}

// Fills the window's pixel rectangle [x0, x1) × [y0, y1) (origin lower left) with one
// colour, alpha included, without blending or texturing.
inline void paintRect(int x0, int y0, int x1, int y1, const Rgba& colour) {
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

// The left half of the window in one colour, the right half in another.
inline void paintHalves(int width, int height, const Rgba& left, const Rgba& right) {
    paintRect(0, 0, width / 2, height, left);
    paintRect(width / 2, 0, width, height, right);
}

inline int projectionDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    return depth;
}

inline int modelViewDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}
