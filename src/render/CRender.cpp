#include "CRender.h"

#include "DriverMemory.h"
#include "ScreenSize.h"

#include <GL/gl.h>

#include <iostream>

CRender::CRender() {
    camera.Place(CPoint(100, 0, 100, 1), CPoint(0, 0, 0, 1), CPoint(0, 1, 0, 1));
}

int CRender::init() {
    keepDriverMemoryInProcess();
    materials = std::make_unique<CGestorMateriales>();
    return window.startUp(headlessWhenNoDisplay);
}

int CRender::deinit() {
    // The framebuffer belongs to the window's context: freed while that still exists.
    if (windowOpened) offscreen.release();
    window.shutDown();
    windowOpened = false;
    // The window's context took its matrix stacks with it.
    pushedProjectionLevels = 0;
    return 0;
}

void CRender::setSize(int w, int h) {
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

void CRender::settleWindowSize() {
    const ScreenSize asked = completeScreenSize(width, height);
    ScreenSize settled = limitScreenSize(asked, largestWindowSide, largestWindowSide);
    // OpenGL drivers draw at least the screen's size; only a larger window needs asking
    // the driver, which costs a context of its own.
    int screenWidth = 0, screenHeight = 0;
    const bool onScreen =
        window.screenSize(screenWidth, screenHeight) && settled.width <= screenWidth && settled.height <= screenHeight;
    int driverWidth = 0, driverHeight = 0;
    if (!onScreen && window.largestDrawingArea(driverWidth, driverHeight)) {
        settled = limitScreenSize(settled, driverWidth, driverHeight);
    }
    if (settled.width != asked.width || settled.height != asked.height) {
        std::cout << "Render:: openWindow :: screen size " << asked.width << " x " << asked.height
                  << " is larger than the display takes; using " << settled.width << " x " << settled.height
                  << std::endl;
    }
    width = settled.width;
    height = settled.height;
}

int CRender::openWindow() {
    if (!windowOpened) {
        settleWindowSize();
        windowOpened = window.open(width, height, fullScreen, windowVisible);
        windowWidth = width;
        windowHeight = height;
        if (windowOpened && fullScreen) {
            window.setPosition(24, 24);
            pushScreenLevels();
        }
    } else {
        // A demo loaded again draws into the window that is open, whatever size its
        // script asks for now.
        width = windowWidth;
        height = windowHeight;
    }
    // Without a window there is no context for OpenGL to act on; window.failure() says why.
    if (!windowOpened) return -1;
    window.setTitle(windowTitle);
    window.setSwapInterval(1);
    window.enableStickyKeys();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return 0;
}

void CRender::pushScreenLevels() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    ++pushedProjectionLevels;
}

bool CRender::popScreenProjectionLevel() {
    if (pushedProjectionLevels == 0) return false;
    orthoUnset();
    --pushedProjectionLevels;
    return true;
}

int CRender::closeWindow() {
    return 0;
}

void CRender::swapBuffers() {
    window.swap();
}

bool CRender::renderOffscreen(int w, int h) {
    std::string failure;
    if (!windowOpened || !offscreen.create(w, h, failure)) {
        std::cout << "Render:: offscreen :: " << (windowOpened ? failure : "no window is open") << std::endl;
        return false;
    }
    width = w;
    height = h;
    return true;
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
