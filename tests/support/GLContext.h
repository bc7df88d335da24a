#pragma once
#include <GL/gl.h>
#include <array>
#include <string>

struct GLFWwindow;

// A hidden window with a compatibility OpenGL context, current on the calling thread.
// Tests that need GL but not the renderer use it directly; it fails the test (never
// skips) when no context can be made.
class GLContext {
public:
    GLContext(int width = 640, int height = 480);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool ok() const { return window != nullptr; }
    std::string failure() const { return failureText; }
    int width() const { return contextWidth; }
    int height() const { return contextHeight; }

private:
    GLFWwindow* window = nullptr;
    std::string failureText;
    int contextWidth;
    int contextHeight;
};

using Rgba = std::array<int, 4>;

// The opaque colours most tests draw and expect.
inline const Rgba black = {0, 0, 0, 255}, white = {255, 255, 255, 255};
inline const Rgba red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, blue = {0, 0, 255, 255};

// Reads back one pixel of the current read buffer (origin at the lower left).
Rgba readPixel(int x, int y);

// True when every channel of `actual` is within `tolerance` of `expected`; alpha is
// compared only when `compareAlpha` is set.
bool pixelNear(const Rgba& actual, const Rgba& expected, int tolerance = 2, bool compareAlpha = false);

// gtest-friendly text for a pixel.
std::string describe(const Rgba& pixel);

// Every pixel of the w x h block at (x, y) is within `tolerance` of `expected`.
bool regionNear(int x, int y, int w, int h, const Rgba& expected, int tolerance = 2);

// One integer of GL state, as glGetIntegerv reads it.
GLint integerState(GLenum name);

// Name of the first pending GL error, or empty; clears all pending errors.
std::string drainGLErrors();
