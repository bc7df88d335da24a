#pragma once
#include "HeadlessContext.h"

#include <deque>
#include <memory>
#include <string>

struct GLFWwindow;

// The one window of the program and its OpenGL context, on top of GLFW 3. It gives the
// renderer what it needs and nothing more: start-up and shutdown of the window library,
// opening the window, presenting a frame (which also handles pending events), the title,
// the position, and the keyboard and close state that end the demo.
class CWindow {
public:
    // GLFW's code for the Escape key, so that callers need not include GLFW.
    static const int keyEscape;
    // More keys and the Shift bit of `InputEvent::modifiers`, for drivers that act on keys.
    static const int keySpace;
    static const int keyLeft;
    static const int keyRight;
    static const int keyHome;
    static const int keyF1;
    static const int modifierShift;

    // One key press or one typed character, in the order the window received them.
    struct InputEvent {
        enum Kind { Key, Character };
        Kind kind = Key;
        // The key's code (keyEscape, ...) or the Unicode character typed.
        int code = 0;
        int modifiers = 0;
    };

    CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    // Starts the window library; non-zero on success. On failure `failure` says why.
    // With `headlessWhenNoDisplay`, a machine without a display (or whose display cannot
    // be opened) gets a headless context instead: the "window" then has no pixels of its
    // own, shows nothing and takes no input, and drivers draw into an offscreen target.
    int startUp(bool headlessWhenNoDisplay = false);
    // Closes the window and shuts the window library down.
    void shutDown();

    // Opens a window with 8 bits per colour channel, alpha, depth and stencil and a
    // fixed-function (compatibility) context, and makes the context current. Full screen
    // takes the primary monitor and hides the mouse pointer. False when no window could
    // be made; `failure` then says why.
    bool open(int width, int height, bool fullScreen, bool visible = true);

    // The kind of context every window of the player gets (8 bits a channel, depth and
    // stencil, OpenGL 2.1 for the fixed-function pipeline), set as GLFW's window hints.
    static void setContextHints();

    // True when the context is a headless one (see startUp).
    bool isHeadless() const { return headless != nullptr; }
    // Why a headless context was made: the window library's reason for having no display.
    const std::string& noDisplayReason() const { return noDisplayText; }

    // Why the window library is not started or the last window did not open, in the
    // library's words ("X11: Failed to open display :7"); empty after a successful
    // start-up and after a window opened.
    const std::string& failure() const { return failureText; }

    // The primary monitor's size in its current mode; false when there is no monitor.
    bool screenSize(int& width, int& height) const;
    // The largest drawing area (viewport) the OpenGL driver takes, asked of a hidden 1 x 1
    // window with the same context settings; false when none could be made. The context
    // current before stays current.
    bool largestDrawingArea(int& width, int& height) const;

    // Each of these does nothing while no window is open.
    void setTitle(const std::string& title);
    void setPosition(int x, int y);
    void setSwapInterval(int interval);
    // A key pressed and released between two reads still reads as pressed once.
    void enableStickyKeys();
    // Presents the back buffer, then processes window and keyboard events.
    void swap();
    // Marks the window as closed, as the window system's close button does.
    void requestClose();

    // True while a window is open and nobody asked to close it.
    bool isOpen() const;
    bool isKeyPressed(int key) const;

    // From now on key presses (not their repeats) and typed characters of the open window
    // are queued as they arrive, read with nextInput. The plain player reads only Escape's
    // state and never queues.
    void queueInput();
    // The oldest queued input; false when none is waiting.
    bool nextInput(InputEvent& event);

    // The window itself, for a library's back end that drives it directly (the development
    // overlay's); null while no window is open.
    GLFWwindow* handle() const { return window; }

private:
    // The window library's description of its last error. Reading it clears it.
    static std::string lastError();

    static void onKey(GLFWwindow* window, int key, int scancode, int action, int modifiers);
    static void onCharacter(GLFWwindow* window, unsigned character);

    GLFWwindow* window = nullptr;
    bool started = false;
    bool windowLibraryStarted = false;
    std::unique_ptr<HeadlessContext> headless;
    bool headlessOpen = false;
    bool headlessCloseRequested = false;
    std::string noDisplayText;
    std::deque<InputEvent> input;
    std::string failureText = "the window library was not started";
};
