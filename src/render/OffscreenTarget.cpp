#include "OffscreenTarget.h"

#include "CWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <iterator>

namespace {

// Framebuffer objects are core in OpenGL 3.0 and an extension before: their entry points
// are looked up in the current context.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    bool load() {
        // Every one is looked up, so that a missing one leaves no stale pointer behind.
        const bool found[] = {
            CWindow::loadCall(genFramebuffers, "glGenFramebuffers"),
            CWindow::loadCall(deleteFramebuffers, "glDeleteFramebuffers"),
            CWindow::loadCall(bindFramebuffer, "glBindFramebuffer"),
            CWindow::loadCall(genRenderbuffers, "glGenRenderbuffers"),
            CWindow::loadCall(deleteRenderbuffers, "glDeleteRenderbuffers"),
            CWindow::loadCall(bindRenderbuffer, "glBindRenderbuffer"),
            CWindow::loadCall(renderbufferStorage, "glRenderbufferStorage"),
            CWindow::loadCall(framebufferRenderbuffer, "glFramebufferRenderbuffer"),
            CWindow::loadCall(checkFramebufferStatus, "glCheckFramebufferStatus"),
        };
        return std::all_of(std::begin(found), std::end(found), [](bool one) { return one; });
    }
};

FramebufferCalls& calls() {
    static FramebufferCalls loaded;
    return loaded;
}

}  // namespace

OffscreenTarget::~OffscreenTarget() {
    release();
}

bool OffscreenTarget::create(int width, int height, std::string& failure) {
    release();
    FramebufferCalls& gl = calls();
    if (!gl.load()) {
        failure = "the OpenGL driver has no framebuffer objects";
        return false;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    if (width <= 0 || height <= 0 || width > largest || height > largest || width > viewport[0] ||
        height > viewport[1]) {
        failure = "the OpenGL driver cannot draw " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels offscreen (largest " + std::to_string(std::min<GLint>(largest, viewport[0])) + ")";
        return false;
    }
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.genRenderbuffers(1, &colourBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    gl.genRenderbuffers(1, &depthStencilBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        failure = "the OpenGL driver refused the offscreen framebuffer";
        release();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

void OffscreenTarget::release() {
    if (!framebuffer) return;
    FramebufferCalls& gl = calls();
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &framebuffer);
    gl.deleteRenderbuffers(1, &colourBuffer);
    gl.deleteRenderbuffers(1, &depthStencilBuffer);
    framebuffer = colourBuffer = depthStencilBuffer = 0;
}
