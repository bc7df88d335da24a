#include "AsyncReadback.h"

#include "CWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <iterator>

namespace {

// Buffer objects are OpenGL 1.5, past what the system library exports by name on every
// platform: their entry points are looked up in the current context.
struct BufferCalls {
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLMAPBUFFERPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;

    bool load() {
        // Every one is looked up, so that a missing one leaves no stale pointer behind.
        const bool found[] = {
            CWindow::loadCall(genBuffers, "glGenBuffers"),   CWindow::loadCall(deleteBuffers, "glDeleteBuffers"),
            CWindow::loadCall(bindBuffer, "glBindBuffer"),   CWindow::loadCall(bufferData, "glBufferData"),
            CWindow::loadCall(mapBuffer, "glMapBuffer"),     CWindow::loadCall(unmapBuffer, "glUnmapBuffer"),
        };
        return std::all_of(std::begin(found), std::end(found), [](bool each) { return each; });
    }
};

BufferCalls& calls() {
    static BufferCalls loaded;
    return loaded;
}

}  // namespace

AsyncReadback::~AsyncReadback() {
    release();
}

bool AsyncReadback::create(int frameWidth, int frameHeight, int depth, std::string& failure) {
    release();
    BufferCalls& gl = calls();
    if (!gl.load()) {
        failure = "the OpenGL driver has no pixel buffer objects";
        return false;
    }
    width = frameWidth;
    height = frameHeight;
    buffers.assign(static_cast<size_t>(depth < 1 ? 1 : depth), 0);
    gl.genBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(width) * height * 4;
    for (unsigned buffer : buffers) {
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        gl.bufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    }
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return true;
}

void AsyncReadback::present(CRender&) {
    if (pending == buffers.size()) collectOldest();
    BufferCalls& gl = calls();
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[next]);
    // RGBA rows are whole 4-byte words, so any pack alignment up to 4 packs them tight.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Unbound at once: effects that read pixels into their own memory must not find a
    // pack buffer bound.
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    next = (next + 1) % buffers.size();
    ++pending;
}

void AsyncReadback::drain() {
    while (pending > 0) collectOldest();
}

void AsyncReadback::collectOldest() {
    const size_t oldest = (next + buffers.size() - pending) % buffers.size();
    BufferCalls& gl = calls();
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffers[oldest]);
    const void* pixels = gl.mapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    if (pixels) {
        consumer(static_cast<const unsigned char*>(pixels));
        gl.unmapBuffer(GL_PIXEL_PACK_BUFFER);
    } else {
        lostFrame = true;
    }
    gl.bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    --pending;
}

void AsyncReadback::release() {
    if (buffers.empty()) return;
    calls().deleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    buffers.clear();
    next = pending = 0;
}
