#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The whole 640 x 480 frame, RGBA, bottom row first.
inline std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> bytes(640 * 480 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

inline GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The frame `draw` leaves after `shading` (GL_SMOOTH or GL_FLAT) was selected, expecting
// `draw` to give that shading back; smooth shading is selected again afterwards.
inline std::vector<unsigned char> frameDrawnAfterShading(GLenum shading, const std::function<void()>& draw) {
    glShadeModel(shading);
    draw();
    EXPECT_EQ(glInteger(GL_SHADE_MODEL), static_cast<GLint>(shading));
    glShadeModel(GL_SMOOTH);
    return readFrame();
}
