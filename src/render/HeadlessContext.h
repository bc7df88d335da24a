#pragma once
#include <memory>
#include <string>

// An OpenGL context with no window and no display, for drawing into framebuffer objects
// on a machine without X: EGL on Mesa's surfaceless platform, with the same kind of
// context a window gets (compatibility profile, fixed function). It has no default
// framebuffer, so everything drawn goes to an offscreen target.
class HeadlessContext {
public:
    // A context, or null with `failure` saying why.
    static std::unique_ptr<HeadlessContext> create(std::string& failure);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Makes the context current on this thread; false when EGL refuses.
    bool makeCurrent();

private:
    HeadlessContext() = default;
    void* display = nullptr;
    void* context = nullptr;
};
