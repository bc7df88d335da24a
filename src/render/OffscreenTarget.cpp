/*
 * Builds and tears down an offscreen framebuffer through epoxy-loaded OpenGL calls. create first
 * releases any earlier framebuffer. It then checks that framebuffer objects exist and that the
 * size fits both the largest renderbuffer and the largest viewport. After that it attaches an
 * RGBA8 colour renderbuffer and one depth-stencil renderbuffer, and leaves the framebuffer bound
 * with a viewport of the new size. release unbinds and deletes all three objects and zeroes their
 * names, so a zero framebuffer name marks the target inactive.
 */
#include <epoxy/gl.h>

#include "OffscreenTarget.h"

#include <algorithm>

namespace {

// Framebuffer objects are core in OpenGL 3.0 and an extension before.
bool hasFramebufferObjects() {
    // epoxy_gl_version reports the version times ten, so 30 means OpenGL 3.0.
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

}  // namespace

OffscreenTarget::~OffscreenTarget() {
    release();
}

bool OffscreenTarget::create(int width, int height, std::string& failure) {
    // Releasing first means a second create does not keep the earlier objects alive, and any
    // failure below leaves the target inactive.
    release();
    if (!hasFramebufferObjects()) {
        failure = "the OpenGL driver has no framebuffer objects";
        return false;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // Either limit may be the smaller one: with a renderbuffer limit of 16384 and a viewport limit
    // of 8192, a width of 10000 is refused and the message reports 8192.
    if (width <= 0 || height <= 0 || width > largest || height > largest || width > viewport[0] ||
        height > viewport[1]) {
        failure = "the OpenGL driver cannot draw " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels offscreen (largest " + std::to_string(std::min<GLint>(largest, viewport[0])) + ")";
        return false;
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glGenRenderbuffers(1, &depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // A single GL_DEPTH24_STENCIL8 buffer serves as both the depth and the stencil attachment.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        failure = "the OpenGL driver refused the offscreen framebuffer";
        // The objects already generated are freed before reporting the incomplete framebuffer.
        release();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

void OffscreenTarget::release() {
    // A zero name means nothing was created, so the destructor and create can call this whatever
    // state the target is in.
    if (!framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colourBuffer);
    glDeleteRenderbuffers(1, &depthStencilBuffer);
    framebuffer = colourBuffer = depthStencilBuffer = 0;
}
