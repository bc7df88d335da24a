#pragma once
#include "CCamera.h"
#include "CGestorMateriales.h"
#include "CMatrix.h"
#include "CPoint.h"
#include "CRenderBlending.h"
#include "CTexture.h"
#include "CWindow.h"
#include "OffscreenTarget.h"

#include <memory>
#include <string>
#include <vector>

// The renderer: the window and its OpenGL context, thin wrappers over OpenGL state, the
// flat projection, the blending table and the texture table. Textures and blending modes
// are addressed by their index in the tables (a handle); a handle outside the table is
// never turned into a record or handed to OpenGL.
class CRender {
public:
    CRender();

    // Window and frame (CRender.cpp).
    int init();
    int deinit();
    void setSize(int w, int h);
    void setWidth(int w) { width = w; }
    void setHeight(int h) { height = h; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void setWindowTitle(const std::string& title) { windowTitle = title; }
    void setFullScreen(bool value) { fullScreen = value; }
    // A window nobody sees, for drivers that draw offscreen; set before openWindow.
    void setWindowVisible(bool value) { windowVisible = value; }
    // Without a display, draw in a headless context (see CWindow::startUp); set before init.
    void setHeadlessWhenNoDisplay(bool value) { headlessWhenNoDisplay = value; }
    // True when the frames are drawn in a headless context; noDisplayReason says why.
    bool drawsHeadless() const { return window.isHeadless(); }
    const std::string& noDisplayReason() const { return window.noDisplayReason(); }
    bool isFullScreen() const { return fullScreen; }
    void setRenderToTextureX(unsigned value) { renderToTextureX = value; }
    void setRenderToTextureY(unsigned value) { renderToTextureY = value; }
    CCamera* getActiveCamera() const { return activeCamera; }
    void setActiveCamera(CCamera* value) { activeCamera = value; }
    // Cleans the size (completeScreenSize), brings it down to what the window system and
    // the driver take, then opens the window at that size. Every reader of getWidth and
    // getHeight after this sees the size the window has, also when the window was open
    // already. 0 when the window is open, -1 when it could not be opened
    // (window.failure() says why).
    int openWindow();
    // A full-screen window opens with one identity level pushed on the projection and on
    // the model-view stack, above the levels every window has. pushScreenLevels pushes
    // them (openWindow calls it); screenProjectionLevels says how many of those projection
    // levels are still on the stack: 1 after opening full screen, 0 in a window and after
    // popScreenProjectionLevel popped it.
    void pushScreenLevels();
    unsigned screenProjectionLevels() const { return pushedProjectionLevels; }
    // Pops one of those projection levels as orthoUnset does (the model-view is selected
    // after); false, and nothing popped, when none is left.
    bool popScreenProjectionLevel();
    int closeWindow();
    void swapBuffers();
    // From now on every frame is drawn into a framebuffer of this size instead of the
    // window, and the renderer's width and height are that size. False, with one line on
    // standard output, when the driver cannot; the window is then drawn to as before.
    bool renderOffscreen(int w, int h);
    bool isOffscreen() const { return offscreen.isActive(); }
    bool isRunning();
    // Window resizes change nothing in the renderer; kept for the window library's
    // callback signature, never registered.
    static void WindowSizeFun(int w, int h);
    void clear(int mask);
    void flush();
    std::string getError();
    // Text of an OpenGL error code; empty for no error and for codes without a text.
    static std::string errorText(unsigned code);

    // Drawing wrappers (CRenderDraw.cpp): each forwards to one OpenGL call.
    void beginShapePoints();
    void beginShapeLines();
    void beginShapeLineStrip();
    void beginShapeTriangles();
    void beginShapeQuads();
    void beginShapePolygon();
    void endShape();
    // The fourth value is ignored.
    void addVertex(float x, float y, float z, float w);
    void addVertex(const CPoint& point);
    void normal(float x, float y, float z);
    void setTextureCoord(double s, double t);
    void setColor(float r, float g, float b, float a);
    void setColor(const CPoint& color);
    void setColor(const float* rgba);
    void getCurrentColor(float* rgba);
    void enableBlend();
    void disableBlend();
    void enableTexture();
    void disableTexture();
    // Smooth (true) or flat shading of the colours between a shape's vertices.
    bool isSmoothShading();
    void setSmoothShading(bool smooth);
    void enableDepthMask();
    void disableDepthMask();
    void enableLineStipple();
    void disableLineStipple();
    void setLineStipple(unsigned factor, unsigned short pattern);
    void setLineWidth(float lineWidth);
    void setProjectionMatrix();
    void setModelMatrix();
    void setTextureMatrix();
    void loadIdentity();
    void pushMatrix();
    void popMatrix();
    void translate(double x, double y, double z);
    void rotate(double angle, double x, double y, double z);
    void scale(double x, double y, double z);
    void loadMatrix(const CMatrix& matrix);
    CMatrix getModelViewMatrix();
    CMatrix getProjectionMatrix();
    void cameraFovLH(float fovY, float aspect, float zNear, float zFar);
    void cameraLookAtLH(const CPoint& eye, const CPoint& target, const CPoint& up);
    // Flat projection centred on the window, one unit per pixel for (width, height) or
    // (-1, -1); pushes the projection matrix, which orthoUnset pops.
    void orthoSet(float w, float h);
    void orthoUnset();
    // The three axes, 1000 units each way, dotted on the negative side.
    void auxAxis();
    // Quads from arrays of positions and normals, three floats a vertex, in one call and in
    // the current colour. Unlike vertices handed one by one, what is drawn does not depend
    // on how much the driver's vertex buffer already holds: lit geometry drawn by a
    // reloaded demo matches a new one's to the last bit.
    void drawLitQuads(const float* positions, const float* normals, unsigned vertexCount);

    // Blending table (CRenderBlending.cpp).
    unsigned evalBlending(const std::string& factorName);
    void addBlending(const std::string& name, const std::string& src, const std::string& dst);
    int getBlending(const std::string& name);
    void blendFunc(unsigned index);

    // Texture table (CRenderTextures.cpp).
    int createTextureObject();
    // Frees the OpenGL texture of a handle; the handle stays in the table, empty, and
    // names no texture from then on (the handles of other textures keep their meaning).
    void releaseTexture(unsigned handle);
    // Frees every texture and empties the table: what a demo loaded is gone.
    void releaseTextures();
    // -1, with one line on standard output, when the power-of-two texture would be larger
    // than the driver's largest: nothing is allocated for it.
    int createEmptyTexture(unsigned w, unsigned h);
    int loadTexture(const std::string& path);
    // GL_MAX_TEXTURE_SIZE; 0 without a context.
    unsigned largestTextureSide();
    int getTextureIdByPath(const std::string& path);
    void bindTexture(unsigned handle);
    void bindTexture(CTexture* texture);
    void selectTexture(unsigned handle);
    void selectTexture(CTexture* texture);
    // The bound texture's filter: each pixel's nearest texel, or (false) the linear filter.
    void setTextureNearest(bool nearest);
    void copyToTexture(unsigned xoffset, unsigned yoffset, unsigned x, unsigned y, unsigned w, unsigned h);
    // The record of a handle, or null for a handle outside the table.
    CTexture* getTextureAt(unsigned handle);
    // Per-field access by handle: getters give 0 or an empty text and setters do
    // nothing for a handle outside the table.
    unsigned getTextureId(unsigned handle);
    void setTextureId(unsigned handle, unsigned texId);
    unsigned getTextureWidth(unsigned handle);
    void setTextureWidth(unsigned handle, unsigned value);
    unsigned getTextureHeight(unsigned handle);
    void setTextureHeight(unsigned handle, unsigned value);
    unsigned getTextureImgWidth(unsigned handle);
    void setTextureImgWidth(unsigned handle, unsigned value);
    unsigned getTextureImgHeight(unsigned handle);
    void setTextureImgHeight(unsigned handle, unsigned value);
    std::string getTexturePath(unsigned handle);
    void setTexturePath(unsigned handle, const std::string& value);

    // openWindow's first step; a size brought down is reported in one line.
    void settleWindowSize();

    std::unique_ptr<CGestorMateriales> materials;
    int height = 0;
    int width = 0;
    std::string windowTitle = "quorvane / tavosk ";
    bool fullScreen = false;
    bool windowVisible = true;
    bool headlessWhenNoDisplay = false;
    bool windowOpened = false;
    // The size the window was opened at.
    int windowWidth = 0;
    int windowHeight = 0;
    unsigned pushedProjectionLevels = 0;
    float nearPlane = 0.0f;
    float farPlane = 200.0f;
    CCamera camera;
    CCamera* activeCamera = &camera;
    unsigned renderToTextureX = 0;
    unsigned renderToTextureY = 0;
    std::vector<CTexture> textures;
    std::vector<CRenderBlending> blendings;
    CWindow window;
    OffscreenTarget offscreen;
};
