#pragma once

// Events sent through the X server to the window of the current OpenGL context, as a
// keyboard or a window manager would send them. The window library sees them at its
// next event processing (the renderer's swapBuffers). False when there is no window.

// Escape pressed and released.
bool sendEscapeKey();

// The key of X key symbol `keySymbol` ("XK_bracketleft" in <X11/keysym.h>) pressed and
// released, with Shift held when `shift` is set.
bool sendKey(unsigned long keySymbol, bool shift = false);

// The window manager's close request (WM_DELETE_WINDOW), as its close button sends it.
bool sendCloseRequest();
