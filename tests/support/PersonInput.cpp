/*
 * Drives xdotool through the shell against a given X display to act like a person at the keyboard
 * and mouse. Every action builds one command line and succeeds only when the shell reports exit
 * status 0. Two free functions find the X window to aim at: the current GL context's, or one found
 * by exact title.
 */
#include "PersonInput.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <cstdio>
#include <cstdlib>

bool PersonInput::xdotool(const std::string& arguments) const {
    // Output is discarded; only the exit status tells success.
    const std::string command = "DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool PersonInput::press(const std::string& keys) const {
    // --sync waits until the focus has moved before the keys are sent, 20 ms apart.
    return xdotool("windowfocus --sync " + std::to_string(window) + " key --delay 20 " + keys);
}

bool PersonInput::moveTo(int x, int y) const {
    // The window is focused first, and the coordinates are taken relative to it.
    return xdotool("windowfocus --sync " + std::to_string(window) + " mousemove --window " + std::to_string(window) +
                   " " + std::to_string(x) + " " + std::to_string(y));
}

bool PersonInput::hold(const std::string& key, bool down) const {
    return xdotool(std::string(down ? "keydown " : "keyup ") + key);
}

bool PersonInput::click(int button, const std::string& held) const {
    const std::string click = "click " + std::to_string(button);
    // With held keys, one call presses them, clicks, then releases them, so they are down only for
    // the click.
    return xdotool(held.empty() ? click : "keydown " + held + " " + click + " keyup " + held);
}

unsigned long currentX11Window() {
    GLFWwindow* current = glfwGetCurrentContext();
    // Returns 0 when no context is current.
    return current ? glfwGetX11Window(current) : 0;
}

unsigned long windowNamed(const std::string& display, const std::string& title) {
    // The title is anchored at both ends of the search pattern, so only an exact name matches.
    const std::string command = "DISPLAY=" + display + " xdotool search --name '^" + title + "$' 2>/dev/null";
    FILE* found = popen(command.c_str(), "r");
    if (!found) return 0;
    unsigned long window = 0;
    // Takes the first window id printed; no output leaves 0.
    if (std::fscanf(found, "%lu", &window) != 1) window = 0;
    pclose(found);
    return window;
}
