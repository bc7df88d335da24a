/*
 * Tests CRender's window life cycle: the defaults of a fresh renderer, size rules, the camera,
 * error-code texts, a window that cannot open, and the matrix stacks and blending in windowed and
 * full-screen mode. It also covers closing by request, by the window manager or by Escape, and
 * queued keyboard input. A separate X11/GLX context shows that a failed open touches no OpenGL
 * state, while the RenderTest fixture supplies the opened window for the rest. Input tests send X
 * events and need a swap before the renderer sees them.
 */
#include "CRender.h"
#include "RenderTest.h"
#include "WindowEvents.h"

#include <X11/keysym.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// An OpenGL context made without the window library, on an unmapped X window of its own.
class GlxContext {
public:
    // Each step returns early on failure, leaving ok() false; the destructor releases only what
    // was created.
    GlxContext() {
        display = XOpenDisplay(nullptr);
        if (!display) return;
        // The attribute list is terminated by None and asks for a double-buffered RGBA visual.
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
        XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
        if (!visual) return;
        const Window root = RootWindow(display, visual->screen);
        XSetWindowAttributes settings{};
        colormap = settings.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        // The 64 x 64 window is never mapped, since the context only needs a drawable to become
        // current.
        window = XCreateWindow(display, root, 0, 0, 64, 64, 0, visual->depth, InputOutput, visual->visual, CWColormap,
                               &settings);
        context = glXCreateContext(display, visual, nullptr, True);
        // The visual info is freed once the window and context are made from it.
        XFree(visual);
        // ok() is true only when the context exists and was made current on this thread.
        current = context && glXMakeCurrent(display, window, context);
    }
    ~GlxContext() {
        if (!display) return;
        // The context is released from the thread before it is destroyed.
        glXMakeCurrent(display, None, nullptr);
        if (context) glXDestroyContext(display, context);
        if (window) XDestroyWindow(display, window);
        if (colormap) XFreeColormap(display, colormap);
        XCloseDisplay(display);
    }
    GlxContext(const GlxContext&) = delete;
    GlxContext& operator=(const GlxContext&) = delete;

    bool ok() const { return current; }

private:
    Display* display = nullptr;
    Colormap colormap = 0;
    Window window = 0;
    GLXContext context = nullptr;
    bool current = false;
};

}  // namespace

TEST(CRenderSetup, FreshRendererHasItsDefaults) {
    CRender render;
    EXPECT_EQ(render.windowTitle, "quorvane / tavosk ");
    EXPECT_EQ(render.nearPlane, 0.0f);
    EXPECT_EQ(render.farPlane, 200.0f);
    EXPECT_FALSE(render.isFullScreen());
    EXPECT_FALSE(render.windowOpened);
    EXPECT_TRUE(render.textures.empty());
    EXPECT_TRUE(render.blendings.empty());
    EXPECT_EQ(render.renderToTextureX, 0u);
    EXPECT_EQ(render.renderToTextureY, 0u);
    EXPECT_EQ(render.materials, nullptr);
    // The active camera starts as the renderer's own member.
    EXPECT_EQ(render.getActiveCamera(), &render.camera);
    // Placed at (100, 0, 100) looking at the origin.
    EXPECT_EQ(render.camera.pos.x, 100.0f);
    EXPECT_EQ(render.camera.pos.z, 100.0f);
    // The direction is target minus position: (0, 0, 0) - (100, 0, 100) gives (-100, 0, -100).
    EXPECT_EQ(render.camera.dir.x, -100.0f);
    EXPECT_EQ(render.camera.dir.z, -100.0f);
    EXPECT_EQ(render.camera.up.y, 1.0f);
    // Running needs a window.
    EXPECT_FALSE(render.isRunning());
}

TEST(CRenderSetup, SetSizeTakesOnlyPositiveSizes) {
    struct Case {
        int w, h, expectedW, expectedH;
    };
    // If either side is zero or negative, setSize rejects both and keeps 640 x 480; 1 x 1 is
    // accepted.
    const Case cases[] = {
        {800, 600, 800, 600}, {0, 480, 640, 480}, {800, -1, 640, 480}, {-5, -5, 640, 480}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        CRender render;
        render.setSize(640, 480);
        render.setSize(c.w, c.h);
        EXPECT_EQ(render.getWidth(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(render.getHeight(), c.expectedH) << c.w << "x" << c.h;
    }
    CRender render;
    render.setSize(640, 480);
    // The single-side setters do no check, so 0 and -3 are stored as given.
    render.setWidth(0);
    render.setHeight(-3);
    EXPECT_EQ(render.getWidth(), 0);
    EXPECT_EQ(render.getHeight(), -3);
}

TEST(CRenderSetup, ActiveCameraCanBeReplacedAndIsNotOwned) {
    CRender render;
    // sceneCamera is declared after render, so it is destroyed first; the renderer only keeps the
    // pointer.
    CCamera sceneCamera;
    render.setActiveCamera(&sceneCamera);
    EXPECT_EQ(render.getActiveCamera(), &sceneCamera);
}

TEST(CRenderSetup, ErrorTextsByCode) {
    struct Case {
        unsigned code;
        const char* text;
    };
    // Codes 1280 to 1285 are OpenGL's GL_INVALID_ENUM to GL_OUT_OF_MEMORY; 0, and any code outside
    // that range, give an empty text.
    const Case cases[] = {{0, ""},
                          {1280, "Invalid Enum"},
                          {1281, "Invalid Value"},
                          {1282, "Invalid Operation"},
                          {1283, "Stack Overflow"},
                          {1284, "Stack Underflow"},
                          {1285, "Out of memory"},
                          {1286, ""},
                          {1279, ""}};
    for (const Case& c : cases) EXPECT_EQ(CRender::errorText(c.code), c.text) << c.code;
}

// A renderer whose window could not be opened (here: the window library never started)
// makes no OpenGL call: another context, current at the time, keeps its state.
TEST(CRenderSetup, WindowThatCannotOpenTouchesNoOpenGLState) {
    for (bool fullScreen : {false, true}) {
        GlxContext context;
        ASSERT_TRUE(context.ok());
        // Shutting the window library down makes openWindow fail in both modes, while the GLX
        // context stays current.
        glfwTerminate();
        CRender render;
        render.setSize(640, 480);
        render.setFullScreen(fullScreen);
        EXPECT_EQ(render.openWindow(), -1);
        EXPECT_FALSE(render.windowOpened);
        EXPECT_NE(render.window.failure(), "") << "the window library's reason is kept";
        // Blending at GL_ONE and GL_ZERO with stacks at depth 1 are a fresh context's defaults, so
        // no setup ran.
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_ONE) << "full screen " << fullScreen;
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ZERO);
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
        EXPECT_EQ(integerState(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_FALSE(render.isRunning());
        // swapBuffers with no window raises no OpenGL error.
        render.swapBuffers();
        EXPECT_EQ(drainGLErrors(), "");
    }
}

TEST(CRenderSetup, FullScreenWindowPushesAnIdentityOnBothStacks) {
    CRender render;
    render.setSize(640, 480);
    ASSERT_NE(render.init(), 0);
    render.setFullScreen(true);
    render.openWindow();
    ASSERT_TRUE(render.windowOpened) << render.window.failure();
    // Full screen pushes one identity level on each stack, and screenProjectionLevels counts it
    // once.
    EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 2);
    EXPECT_EQ(integerState(GL_MODELVIEW_STACK_DEPTH), 2);
    EXPECT_EQ(render.screenProjectionLevels(), 1u);
    EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glfwGetInputMode(glfwGetCurrentContext(), GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    EXPECT_TRUE(render.isRunning());
    render.deinit();
    EXPECT_FALSE(render.isRunning());
    // Deinit closes the window and leaves no recorded level.
    EXPECT_EQ(render.screenProjectionLevels(), 0u) << "the stacks went with the window";
}

using CRenderWindow = RenderTest;

TEST_F(CRenderWindow, WindowModeLeavesTheStacksAndSetsAlphaBlending) {
    EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(integerState(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(render.screenProjectionLevels(), 0u);
    // In window mode nothing was pushed, so the pop refuses and the depth stays 1.
    EXPECT_FALSE(render.popScreenProjectionLevel()) << "a window pushed no level to pop";
    EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], windowWidth);
    EXPECT_EQ(viewport[3], windowHeight);
    EXPECT_EQ(glfwGetInputMode(glfwGetCurrentContext(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    EXPECT_TRUE(render.isRunning());
}

TEST_F(CRenderWindow, SecondOpenOpensNothingNewAndKeepsTheStacks) {
    glBlendFunc(GL_ONE, GL_ONE);
    render.openWindow();
    EXPECT_TRUE(render.windowOpened);
    // The blend set just before is overwritten by the second open.
    EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA) << "the second open applies the settings again";
    EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_TRUE(render.isRunning());
}

TEST_F(CRenderWindow, ClearAndSwapShowTheClearColour) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    render.clear(GL_COLOR_BUFFER_BIT);
    // Flushing before the read makes sure the clear has reached the framebuffer.
    render.flush();
    EXPECT_TRUE(regionNear(0, 0, windowWidth, windowHeight, {0, 0, 255, 255}));
    render.swapBuffers();
    EXPECT_TRUE(render.isRunning());
}

TEST_F(CRenderWindow, GetErrorReadsOneErrorAsText) {
    struct Case {
        const char* text;
        std::function<void()> cause;
    };
    const Case cases[] = {
        {"", [] {}},
        {"Invalid Enum", [] { glEnable(0x7FFF); }},
        {"Invalid Value", [] { glLineWidth(-1.0f); }},
        {"Invalid Operation", [] { glEnd(); }},
        {"Stack Underflow", [] { glPopMatrix(); }},
        {"Stack Overflow",
         [] {
             GLint depth = 0;
             glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &depth);
             glMatrixMode(GL_PROJECTION);
             // The projection stack already holds one matrix, so pushing the maximum depth again
             // overflows on the last push.
             for (GLint i = 0; i < depth; ++i) glPushMatrix();
             // Switching back to the modelview mode keeps the later cases from acting on the
             // projection stack.
             glMatrixMode(GL_MODELVIEW);
         }},
    };
    for (const Case& c : cases) {
        c.cause();
        EXPECT_EQ(render.getError(), c.text);
        // getError reads one error from OpenGL, so a second read right after finds none.
        EXPECT_EQ(render.getError(), "") << "one read clears the error";
    }
}

TEST_F(CRenderWindow, ClosedWindowStopsTheDemo) {
    render.window.requestClose();
    EXPECT_FALSE(render.isRunning());
}

TEST_F(CRenderWindow, WindowManagerCloseStopsTheDemoAfterTheNextSwap) {
    ASSERT_TRUE(sendCloseRequest());
    // The close event is only handled when the swap processes events.
    EXPECT_TRUE(render.isRunning()) << "events wait for the swap";
    render.swapBuffers();
    EXPECT_FALSE(render.isRunning());
}

// Escape pressed and released between two frames is still seen once at the next test.
TEST_F(CRenderWindow, EscapePressedBetweenFramesStopsTheNextFrame) {
    ASSERT_TRUE(sendEscapeKey());
    render.swapBuffers();
    EXPECT_FALSE(render.isRunning());
    // The Escape press is consumed by the first check, so the next check sees the window still
    // running.
    EXPECT_TRUE(render.isRunning()) << "the remembered press is read once";
}

// A driver that acts on each press reads them in order: keys by their code with Shift,
// typed characters by the character. Nothing is queued before it asks.
TEST_F(CRenderWindow, QueuedInputKeepsEveryPressInOrder) {
    ASSERT_TRUE(sendKey(XK_Left));
    render.swapBuffers();
    CWindow::InputEvent event;
    // The Left press before queueInput is not kept for nextInput.
    EXPECT_FALSE(render.window.nextInput(event)) << "not asked for yet";

    render.window.queueInput();
    ASSERT_TRUE(sendKey(XK_Right, true));
    ASSERT_TRUE(sendKey(XK_bracketleft));
    ASSERT_TRUE(sendKey(XK_F1));
    render.swapBuffers();
    struct Expected {
        CWindow::InputEvent::Kind kind;
        int code;
        bool shift;
    };
    const Expected expected[] = {
        {CWindow::InputEvent::Key, CWindow::keyRight, true},
        {CWindow::InputEvent::Key, GLFW_KEY_LEFT_BRACKET, false},
        {CWindow::InputEvent::Character, '[', false},
        {CWindow::InputEvent::Key, CWindow::keyF1, false},
    };
    for (const Expected& next : expected) {
        ASSERT_TRUE(render.window.nextInput(event)) << next.code;
        EXPECT_EQ(event.kind, next.kind);
        EXPECT_EQ(event.code, next.code);
        EXPECT_EQ((event.modifiers & CWindow::modifierShift) != 0, next.shift) << next.code;
    }
    // Releases add nothing, so the four presses leave exactly four events.
    EXPECT_FALSE(render.window.nextInput(event)) << "releases are not queued";
}

TEST_F(CRenderWindow, DeinitClosesTheWindow) {
    // Deinit returns 0 and closes the fixture's window.
    EXPECT_EQ(render.deinit(), 0);
    EXPECT_FALSE(render.isRunning());
}
