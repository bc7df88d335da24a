#pragma once
#include "DevSession.h"
#include "GLContext.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>

// Reads the window where the editor showed the demo's picture, before the swap: the
// picture as a person sees it.
class ShownPicture : public FramePresenter {
public:
    void follow(const DevSession& shownBy) { session = &shownBy; }

    void present(CRender& render) override {
        const PixelRect& place = session->picturePlace();
        int windowWidth = 0;
        int windowHeight = 0;
        glfwGetFramebufferSize(render.window.handle(), &windowWidth, &windowHeight);
        last.width = place.width;
        last.height = place.height;
        last.rgba.assign(static_cast<size_t>(place.width) * place.height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(place.left, windowHeight - place.top - place.height, place.width, place.height, GL_RGBA,
                     GL_UNSIGNED_BYTE, last.rgba.data());
        render.swapBuffers();
    }

    // One pixel of the last picture, from its lower-left corner.
    Rgba pixel(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * last.width + x) * 4;
        return {last.rgba[at], last.rgba[at + 1], last.rgba[at + 2], last.rgba[at + 3]};
    }
    // Near the lower-right corner of the picture.
    Rgba corner() const { return pixel(last.width - 4, 4); }

    FramePixels last;

private:
    const DevSession* session = nullptr;
};

// The colours of two frames are the same, pixel for pixel; alpha is not part of the picture
// (the window may have none).
inline bool samePicture(const FramePixels& one, const FramePixels& other) {
    if (one.width != other.width || one.height != other.height || one.rgba.size() != other.rgba.size()) return false;
    for (size_t at = 0; at < one.rgba.size(); at += 4) {
        if (one.rgba[at] != other.rgba[at] || one.rgba[at + 1] != other.rgba[at + 1] ||
            one.rgba[at + 2] != other.rgba[at + 2]) {
            return false;
        }
    }
    return true;
}
