#pragma once

class CWindow;

// Dear ImGui on the demo's window: its context, the window library's back end (input)
// and the fixed-function OpenGL back end (drawing). Started once the window is open and
// queues its input, since the back end hands every event on to the window's own handlers.
class OverlayBackend {
public:
    OverlayBackend() = default;
    ~OverlayBackend();
    OverlayBackend(const OverlayBackend&) = delete;
    OverlayBackend& operator=(const OverlayBackend&) = delete;

    // False when the window is not open or a back end does not start.
    bool start(CWindow& window);
    // Gives the window's handlers back and frees the font texture; needs the OpenGL
    // context, so it runs before the window closes.
    void stop();
    bool isStarted() const { return started; }

    // Begins the overlay's frame: the widgets are built after this.
    void beginFrame();
    // Draws the widgets built since beginFrame over the frame, leaving no OpenGL state
    // changed.
    void endFrame();

private:
    bool started = false;
    bool glfwStarted = false;
};
