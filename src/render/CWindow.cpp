/*
 * Wraps GLFW's single window and its context, with an EGL headless context as a fallback when GLFW
 * cannot start. startUp must come before open. open either creates the window or makes the
 * headless context current; the flags `started`, `windowLibraryStarted` and `headlessOpen` tell
 * which path is live. swap presents the frame and polls events, and that polling is when the key
 * and character callbacks fill the queue that nextInput drains in arrival order. shutDown resets
 * all of this so that startUp can run again.
 */
#include "CWindow.h"

#include <GLFW/glfw3.h>

const int CWindow::keyEscape = GLFW_KEY_ESCAPE;
const int CWindow::keySpace = GLFW_KEY_SPACE;
const int CWindow::keyLeft = GLFW_KEY_LEFT;
const int CWindow::keyRight = GLFW_KEY_RIGHT;
const int CWindow::keyHome = GLFW_KEY_HOME;
const int CWindow::keyF1 = GLFW_KEY_F1;
const int CWindow::modifierShift = GLFW_MOD_SHIFT;

void CWindow::setContextHints() {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 8);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    // Every effect draws with the fixed-function pipeline: 2.1 with no profile gives it.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
}

int CWindow::startUp(bool headlessWhenNoDisplay) {
    // `started` can become true without the library, so only `windowLibraryStarted` says whether
    // glfwTerminate is owed.
    windowLibraryStarted = glfwInit() == GLFW_TRUE;
    started = windowLibraryStarted;
    // Read at once, because reading the error clears it.
    failureText = started ? "" : lastError();
    if (!started && headlessWhenNoDisplay) {
        std::string headlessFailure;
        headless = HeadlessContext::create(headlessFailure);
        if (headless) {
            // The library's reason moves to noDisplayText, so that failure() is empty after a
            // successful start.
            noDisplayText = failureText;
            started = true;
            failureText.clear();
        } else {
            failureText += "; no headless context either (" + headlessFailure + ")";
        }
    }
    return started;
}

void CWindow::shutDown() {
    if (window) {
        // The window is destroyed before glfwTerminate, and the flags reset so that a later
        // startUp begins afresh.
        glfwDestroyWindow(window);
        window = nullptr;
    }
    headless.reset();
    headlessOpen = false;
    headlessCloseRequested = false;
    input.clear();
    if (windowLibraryStarted) glfwTerminate();
    windowLibraryStarted = false;
    started = false;
}

bool CWindow::open(int width, int height, bool fullScreen, bool visible) {
    // An open window is kept as it is, so the size and full-screen arguments are then ignored.
    if (window) return true;
    // The start-up's reason stays: it names the cause (no display), where opening
    // would only say that the library is not initialised.
    if (!started) return false;
    if (headless) {
        // A headless start-up has no window to make, so opening only makes its context current.
        headlessOpen = headless->makeCurrent();
        if (!headlessOpen) failureText = "EGL: the headless context could not be made current";
        return headlessOpen;
    }
    GLFWmonitor* monitor = nullptr;
    if (fullScreen) {
        monitor = glfwGetPrimaryMonitor();
        if (!monitor) {
            failureText = "no monitor for a full-screen window";
            return false;
        }
    }
    // setContextHints resets every hint to its default, so the visibility hint must be set after
    // it.
    setContextHints();
    // Drivers that present elsewhere (a video file) draw offscreen behind a window nobody sees.
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window = glfwCreateWindow(width, height, "", monitor, nullptr);
    if (!window) {
        failureText = lastError();
        return false;
    }
    failureText.clear();
    glfwMakeContextCurrent(window);
    // A full-screen demo shows no mouse pointer over the picture.
    if (fullScreen) glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    return true;
}

bool CWindow::screenSize(int& width, int& height) const {
    if (!windowLibraryStarted) return false;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!mode) return false;
    width = mode->width;
    height = mode->height;
    return true;
}

bool CWindow::largestDrawingArea(int& width, int& height) const {
    if (headless) {
        // The one context there is: asked directly, and current from now on.
        if (!headless->makeCurrent()) return false;
        GLint dimensions[2] = {0, 0};
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
        width = dimensions[0];
        height = dimensions[1];
        return width > 0 && height > 0;
    }
    if (!windowLibraryStarted) return false;
    setContextHints();
    // The hints are left as set here; open sets them again before it makes its own window.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* probe = glfwCreateWindow(1, 1, "", nullptr, nullptr);
    if (!probe) return false;
    GLFWwindow* current = glfwGetCurrentContext();
    glfwMakeContextCurrent(probe);
    GLint dimensions[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    // Restores whatever context was current before, even none, and only then destroys the probe.
    glfwMakeContextCurrent(current);
    glfwDestroyWindow(probe);
    width = dimensions[0];
    height = dimensions[1];
    return width > 0 && height > 0;
}

void CWindow::setTitle(const std::string& title) {
    if (window) glfwSetWindowTitle(window, title.c_str());
}

void CWindow::setPosition(int x, int y) {
    if (window) glfwSetWindowPos(window, x, y);
}

void CWindow::setSwapInterval(int interval) {
    // glfwSwapInterval acts on the current context; the window check only keeps it from running
    // before open.
    if (window) glfwSwapInterval(interval);
}

void CWindow::enableStickyKeys() {
    if (window) glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
}

void CWindow::swap() {
    if (!window) return;
    glfwSwapBuffers(window);
    // Polling after the swap is what runs onKey and onCharacter, so input is queued only during
    // swap.
    glfwPollEvents();
}

void CWindow::requestClose() {
    if (window) glfwSetWindowShouldClose(window, GLFW_TRUE);
    // A headless context has no system close, so this flag is the only way isOpen turns false
    // there.
    if (headlessOpen) headlessCloseRequested = true;
}

bool CWindow::isOpen() const {
    if (headlessOpen) return !headlessCloseRequested;
    return window && !glfwWindowShouldClose(window);
}

bool CWindow::isKeyPressed(int key) const {
    // Always false when headless, where there is no window to ask.
    return window && glfwGetKey(window, key) == GLFW_PRESS;
}

void CWindow::queueInput() {
    if (!window) return;
    // The callbacks are static, so they find this object through the window's user pointer.
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, onKey);
    glfwSetCharCallback(window, onCharacter);
}

bool CWindow::nextInput(InputEvent& event) {
    if (input.empty()) return false;
    event = input.front();
    input.pop_front();
    return true;
}

void CWindow::onKey(GLFWwindow* window, int key, int, int action, int modifiers) {
    // Releases and GLFW_REPEAT events are dropped, so holding a key down queues one event.
    if (action != GLFW_PRESS) return;
    auto* self = static_cast<CWindow*>(glfwGetWindowUserPointer(window));
    if (self) self->input.push_back({InputEvent::Key, key, modifiers});
}

void CWindow::onCharacter(GLFWwindow* window, unsigned character) {
    auto* self = static_cast<CWindow*>(glfwGetWindowUserPointer(window));
    if (self) self->input.push_back({InputEvent::Character, static_cast<int>(character), 0});
}

std::string CWindow::lastError() {
    const char* description = nullptr;
    // Only the description is used; it is null when no error is pending.
    glfwGetError(&description);
    return description ? description : "the window library gave no reason";
}
