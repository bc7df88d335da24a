/*
 * Makes an EGL context on Mesa's surfaceless platform and owns it. create checks for the platform,
 * then gets and initialises its display, binds desktop OpenGL, picks a configuration and makes a
 * 2.1 context current. It returns null with a reason at the first step that fails. The destructor
 * releases the context from this thread before destroying it and terminating the display.
 * makeCurrent binds the context with no surfaces, so drawing needs a framebuffer object.
 */
#include "HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {

std::string eglErrorText(const char* step) {
    char code[16];
    // eglGetError gives the calling thread's last EGL error and resets it, so this must run right
    // after the failed call.
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string("EGL: ") + step + " failed (error " + code + ")";
}

bool hasExtension(const char* extensions, const char* name) {
    if (!extensions) return false;
    const size_t length = std::strlen(name);
    // A name found inside a longer one is skipped, and the search goes on after it. Looking for
    // "EGL_A" in "EGL_AB EGL_A" rejects the first hit, whose next character is 'B', and accepts
    // the second.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + length, name)) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string& failure) {
    // Client extensions are asked of no display.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        failure = "EGL: the surfaceless platform (Mesa) is not available";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        failure = "EGL: eglGetPlatformDisplayEXT is missing";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        failure = eglErrorText("eglInitialize");
        return nullptr;
    }
    // Made only after eglInitialize succeeds: from here on, each early return destroys it, and its
    // destructor terminates the display.
    std::unique_ptr<HeadlessContext> made(new HeadlessContext());
    made->display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        failure = eglErrorText("eglBindAPI(OpenGL)");
        return nullptr;
    }
    // The window's pixel format: 8 bits a channel with alpha, depth and stencil. The
    // surfaceless platform offers only configurations for pixel buffers, never windows.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       8,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // With one slot, the first configuration EGL ranks as matching is taken.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        failure = eglErrorText("eglChooseConfig");
        return nullptr;
    }
    // OpenGL 2.1 with no profile, as the window asks: the driver's compatibility context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    made->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (made->context == EGL_NO_CONTEXT) {
        // Cleared so that the destructor does not destroy a context that was never made.
        made->context = nullptr;
        failure = eglErrorText("eglCreateContext");
        return nullptr;
    }
    if (!made->makeCurrent()) {
        failure = eglErrorText("eglMakeCurrent");
        return nullptr;
    }
    return made;
}

HeadlessContext::~HeadlessContext() {
    if (!display) return;
    // The context is released from this thread first, so that destroying it is not deferred while
    // it is current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    eglTerminate(display);
}

bool HeadlessContext::makeCurrent() {
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}
