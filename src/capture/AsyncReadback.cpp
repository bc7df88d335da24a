#include <epoxy/gl.h>

#include "AsyncReadback.h"

namespace {

// Pixel buffer objects are core in OpenGL 2.1 and an extension before.
bool hasPixelBuffers() {
    return epoxy_gl_version() >= 21 || epoxy_has_gl_extension("GL_ARB_pixel_buffer_object");
}

}  // namespace

AsyncReadback::~AsyncReadback() {
    release();
}

bool AsyncReadback::create(int frameWidth, int frameHeight, int depth, std::string& failure) {
    release();
    if (!hasPixelBuffers()) {
        failure = "the OpenGL driver has no pixel buffer objects";
        return false;
    }
    width = frameWidth;
    height = frameHeight;
    buffers.assign(static_cast<size_t>(depth < 1 ? 1 : depth), 0);
    glGenBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(width) * height * 4;
    for (unsigned buffer : buffers) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return true;
}

void AsyncReadback::present(CRender&) {
    if (pending == buffers.size()) collectOldest();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[next]);
    // RGBA rows are whole 4-byte words, so any pack alignment up to 4 packs them tight.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Unbound at once: effects that read pixels into their own memory must not find a
    // pack buffer bound.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    next = (next + 1) % buffers.size();
    ++pending;
}

void AsyncReadback::drain() {
    while (pending > 0) collectOldest();
}

void AsyncReadback::collectOldest() {
    const size_t oldest = (next + buffers.size() - pending) % buffers.size();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[oldest]);
    const void* pixels = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    if (pixels) {
        consumer(static_cast<const unsigned char*>(pixels));
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        lostFrame = true;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    --pending;
}

void AsyncReadback::release() {
    if (buffers.empty()) return;
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    buffers.clear();
    next = pending = 0;
}
