#pragma once
#include "CRender.h"
#include "CResource.h"
#include "DemoContext.h"
#include "GLContext.h"
#include "LoadedResource.h"
#include "RenderTest.h"

#include <GL/gl.h>

#include <initializer_list>
#include <utility>

// Helpers for the tests that make resources themselves instead of through a script.

using Param = std::pair<const char*, const char*>;

// Attaches the resource as the loader does, hands it the script's parameters, then
// initialises it.
inline void loadAsScript(CResource& resource, CRender& render, DemoContext& demo, std::initializer_list<Param> params) {
    attachAsLoaded(resource, render, demo);
    for (const Param& param : params) resource.setParam(param.first, param.second);
    resource.init();
}

// The GL fixture with the context of one loaded demo: every test starts as a fresh load
// does, with the state a type shares at its defaults and the random sequence restarted.
class LoadedResourceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        demo.reset();
    }

    void load(CResource& resource, std::initializer_list<Param> params) {
        loadAsScript(resource, render, demo, params);
    }

    DemoContext demo;
};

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
