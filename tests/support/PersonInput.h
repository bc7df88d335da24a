#pragma once
#include <string>
#include <utility>

// The keyboard and mouse of a person at an X display, played by xdotool through XTest:
// keys reach the focused window and clicks the window under the pointer, as a person's
// would. Use it on a PrivateDisplay, so that no other test's window receives them.
class PersonInput {
public:
    // `window` is the X window that gets the focus before each key.
    PersonInput(std::string display, unsigned long window) : display(std::move(display)), window(window) {}

    // Presses and releases keys in turn, by xdotool's names: "space", "shift+Right",
    // "bracketleft". False when xdotool failed.
    bool press(const std::string& keys) const;
    // Moves the pointer to (x, y) pixels from the window's top-left corner.
    bool moveTo(int x, int y) const;
    // Clicks `button` where the pointer is (1 the left one, 4 and 5 the wheel up and down),
    // with `held` keys held down meanwhile ("alt", "shift"; none when empty).
    bool click(int button = 1, const std::string& held = "") const;
    // Holds `key` down, or lets it go: for a modifier that a program reads frames later.
    bool hold(const std::string& key, bool down) const;

private:
    bool xdotool(const std::string& arguments) const;

    std::string display;
    unsigned long window;
};

// The X window of the current OpenGL context (a window the window library opened); 0
// when there is none.
unsigned long currentX11Window();

// The X window titled exactly `title` on `display` (another process's, found with
// xdotool); 0 when there is none.
unsigned long windowNamed(const std::string& display, const std::string& title);
