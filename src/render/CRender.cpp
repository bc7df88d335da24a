#include "CRender.h"

#include <GL/gl.h>

CRender::CRender() {
    camera.Place(CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1));
}

int CRender::init() {
    materials = std::make_unique<CGestorMateriales>();
    return window.startUp();
}

int CRender::deinit() {
    window.shutDown();
    return 0;
}

void CRender::setSize(int w, int h) {
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

int CRender::openWindow() {
    if (!windowOpened) {
        windowOpened = window.open(width, height, fullScreen);
        if (windowOpened && fullScreen) {
            window.setPosition(24, 24);
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
        }
    }
    // Without a window there is no context for OpenGL to act on; window.failure() says why.
    if (!windowOpened) return -1;
    window.setTitle(windowTitle);
    window.setSwapInterval(1);
    window.enableStickyKeys();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return 0;
}

int CRender::closeWindow() {
    return 0;
}

void CRender::swapBuffers() {
    window.swap();
}

bool CRender::isRunning() {
    if (window.isKeyPressed(CWindow::keyEscape)) return false;
    return window.isOpen();
}

void CRender::WindowSizeFun(int, int) {}

void CRender::clear(int mask) {
    glClear(static_cast<GLbitfield>(mask));
}

void CRender::flush() {
    glFlush();
}

std::string CRender::getError() {
    return errorText(glGetError());
}

std::string CRender::errorText(unsigned code) {
    switch (code) {
    case GL_INVALID_ENUM: return "Invalid Enum";
    case GL_INVALID_VALUE: return "Invalid Value";
    case GL_INVALID_OPERATION: return "Invalid Operation";
    case GL_STACK_OVERFLOW: return "Stack Overflow";
    case GL_STACK_UNDERFLOW: return "Stack Underflow";
    case GL_OUT_OF_MEMORY: return "Out of memory";
    default: return "";
    }
}
