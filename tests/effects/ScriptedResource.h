#pragma once
#include "CRender.h"
#include "CResource.h"
#include "GLContext.h"

#include <GL/gl.h>

#include <initializer_list>
#include <utility>

// Helpers for the pattern and snow tests.

using Param = std::pair<const char*, const char*>;

// Hands the resource its renderer and parameters as the script loader does (custom
// blending off, colour set to white first), then initialises it.
inline void loadAsScript(CResource& resource, CRender& render, std::initializer_list<Param> params) {
    resource.setRenderer(&render);
    resource.setCustomBlending(-1);
    for (const char* channel : {"r", "g", "b", "a"}) resource.setParam(channel, "1");
    for (const Param& param : params) resource.setParam(param.first, param.second);
    resource.init();
}

inline GLint integerState(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline bool enabled(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

// Fills the window with one colour; the clear colour goes back to black afterwards, as the
// player never changes it.
inline void fillWindow(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
}

// A song time later than any used before in this test program, so that the shared
// "last update" times of the fire and the plasma always see a step.
inline float laterSongTime() {
    static float songTime = 0;
    songTime += 1000;
    return songTime;
}

const Rgba kBlack = {0, 0, 0, 255};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
