/*
 * Makes a hidden GLFW window whose context tests draw into. It also offers read-back and
 * comparison helpers that act on whichever context is current. A failed setup leaves window null
 * and a reason in failureText. The destructor only tears down when a window was made.
 */
#include "GLContext.h"

#include "CWindow.h"

#include <GLFW/glfw3.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

GLContext::GLContext(int width, int height) : contextWidth(width), contextHeight(height) {
    if (!glfwInit()) {
        // The message carries DISPLAY, empty when it is unset, since a missing X server is the
        // usual reason here.
        failureText = "glfwInit failed (is an X server running? DISPLAY=";
        const char* display = std::getenv("DISPLAY");
        failureText += display ? display : "";
        failureText += ")";
        return;
    }
    // The player's own window hints come first, so tests get the same kind of context; the window
    // is then made invisible.
    CWindow::setContextHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(width, height, "quorvane test", nullptr, nullptr);
    if (!window) {
        failureText = "glfwCreateWindow failed";
        // Terminates here because the destructor only does so when a window exists.
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(window);
    glViewport(0, 0, width, height);
}

GLContext::~GLContext() {
    if (window) {
        glfwDestroyWindow(window);
        glfwTerminate();
    }
}

Rgba readPixel(int x, int y) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    // Alignment 1 lets the read bytes fill the buffer with no row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool pixelNear(const Rgba& actual, const Rgba& expected, int tolerance, bool compareAlpha) {
    const int channels = compareAlpha ? 4 : 3;
    for (int i = 0; i < channels; ++i) {
        // With the default tolerance of 2, (250, 0, 0) against red fails because 255 − 250 = 5.
        if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

std::string describe(const Rgba& pixel) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", pixel[0], pixel[1], pixel[2], pixel[3]);
    return text;
}

bool regionNear(int x, int y, int w, int h, const Rgba& expected, int tolerance) {
    // Multiplied as size_t, so the byte count is not computed in int.
    std::vector<unsigned char> bytes(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    // Steps four bytes per pixel. Alpha is left out by pixelNear's default.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        Rgba pixel = {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
        if (!pixelNear(pixel, expected, tolerance)) return false;
    }
    return true;
}

GLint integerState(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

std::string drainGLErrors() {
    std::string first;
    // Calls glGetError until it reports no error, clearing every pending flag, but keeps only the
    // first code as four hex digits.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        if (first.empty()) {
            char text[32];
            std::snprintf(text, sizeof text, "GL error 0x%04x", code);
            first = text;
        }
    }
    return first;
}
