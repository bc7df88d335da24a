#pragma once
#include "CDemo.h"
#include "DemoFolder.h"
#include "GLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A demo in a temporary folder with its 640 x 480 window open and the frame cleared to
// black: resources draw through demo->render, and the scenes find their content among
// demo->resources (which the demo deletes).
class DemoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        entered = std::make_unique<DemoFolderEntered>(folder);
        demo = std::make_unique<CDemo>(640, 480);
        demo->render.openWindow();
        ASSERT_TRUE(demo->render.windowOpened) << "no window: is an X server running?";
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drainGLErrors();
    }
    void TearDown() override {
        // Scenes made by a test are gone by now; none of their cameras stays active.
        if (demo) demo->render.setActiveCamera(&demo->render.camera);
        demo.reset();
        entered.reset();
    }

    // Gives a resource its renderer and demo, as the loader does.
    template <class Resource>
    void attach(Resource& resource) {
        resource.setRenderer(&demo->render);
        resource.setDemo(demo.get());
        resource.setCustomBlending(-1);
    }

    // Writes `bytes` to a file of the demo folder and returns its path.
    std::string writeBytes(const std::string& name, const std::string& bytes) {
        folder.writeFile(name, bytes);
        return folder.path() + "/" + name;
    }

    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    std::unique_ptr<CDemo> demo;
};

inline GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The whole 640 x 480 frame, RGBA, bottom row first.
inline std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> bytes(640 * 480 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}
