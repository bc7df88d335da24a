/*
 * Fakes keyboard and window-manager input by sending X events directly to the X window behind
 * GLFW's current context. Both senders find that window through currentX11Window and return false
 * when there is no current context or no X display or window. Both flush, so the events leave
 * Xlib's output buffer at once.
 */
#include "WindowEvents.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

bool currentX11Window(Display*& display, Window& window) {
    GLFWwindow* current = glfwGetCurrentContext();
    if (!current) return false;
    display = glfwGetX11Display();
    window = glfwGetX11Window(current);
    // A null display or a zero window both count as no window.
    return display && window;
}

}  // namespace

bool sendEscapeKey() {
    return sendKey(XK_Escape);
}

bool sendKey(unsigned long keySymbol, bool shift) {
    Display* display = nullptr;
    Window window = 0;
    if (!currentX11Window(display, window)) return false;
    // The window library drops a key press whose time stamp does not move forward.
    static Time eventTime = 1000;
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    // The key code comes from the server's current keyboard map for this symbol.
    event.xkey.keycode = XKeysymToKeycode(display, keySymbol);
    event.xkey.state = shift ? ShiftMask : 0;
    event.xkey.time = eventTime += 100;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    // The release reuses the press event, changing only its type and giving it a later time.
    event.xkey.time = eventTime += 100;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    XFlush(display);
    return true;
}

bool sendCloseRequest() {
    Display* display = nullptr;
    Window window = 0;
    if (!currentX11Window(display, window)) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 because data.l carries an atom. With NoEventMask, the event goes to the client
    // that created the window, as a window manager's message would.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return true;
}
