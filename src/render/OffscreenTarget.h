#pragma once
#include <string>

// A framebuffer of its own size that drawing goes to instead of the window: 8-bit RGBA
// colour with depth and stencil, as the window has, so every effect draws into it as it
// would into a window of that size. Frame copies (glCopyTexSubImage2D) and read-backs
// (glReadPixels) read from it while it is bound.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the framebuffer in the current context and binds it for drawing and reading.
    // False, with `failure` saying why, when the context has no framebuffer objects or
    // refuses the size.
    bool create(int width, int height, std::string& failure);
    // Unbinds and frees the framebuffer; drawing goes to the window again. Needs the
    // context that made it.
    void release();
    bool isActive() const { return framebuffer != 0; }

private:
    unsigned framebuffer = 0;
    unsigned colourBuffer = 0;
    unsigned depthStencilBuffer = 0;
};
