#pragma once

class CRender;

// A texture into which an effect copies the frame drawn so far, to draw it back over the
// window. The texture is larger than the captured block (a power of two per side), so
// only texture coordinates up to (getMaxU(), getMaxV()) hold the picture.
class FrameCapture {
public:
    // Makes the capture texture; call from the resource's init, once the window is open.
    // Without a size it captures the whole window.
    void create(CRender* render);
    void create(CRender* render, unsigned captureWidth, unsigned captureHeight);

    // False until created, and when the driver refused a texture that large: then bind,
    // copy and addQuad do nothing, and an effect drawing through the capture draws nothing.
    bool ready() const { return render && handle >= 0; }
    // Frees the capture texture; the capture draws nothing until created again.
    void release();

    // Texturing on and the capture texture bound.
    void bind();
    // Copies the lower-left capture-sized block of the frame into the bound texture.
    void copy();
    // bind() then copy().
    void capture();

    // True when the capture holds the whole window at the window's size and the projection
    // and model-view in force put the window's quad (half the window's size either side of the
    // middle) on the window's pixels: such a quad, moved by whole pixels, shows the capture
    // texel for pixel.
    bool liesOverWindow() const;
    // How the bound capture is sampled. Texel for pixel takes each pixel's nearest texel: for
    // quads that show a capture covering the window at its own size, moved by whole pixels,
    // every pixel's centre falls on a texel's centre, where the linear filter gives that texel
    // alone, at about a quarter more work a pixel in a software driver. Otherwise (and as
    // made) the linear filter, which every scaled or shifted-by-part quad needs.
    void sampleTexelForPixel(bool texelForPixel);

    // One textured quad with corners (x0, y0) lower left and (x1, y1) upper right, its
    // texture coordinates (0, 0), (u, 0), (u, v), (0, v) in that vertex order. The caller
    // opens and closes the quad batch.
    void addQuad(float x0, float y0, float x1, float y1);

    int getHandle() const { return handle; }
    unsigned getCaptureWidth() const { return captureWidth; }
    unsigned getCaptureHeight() const { return captureHeight; }
    float getTextureWidth() const { return textureWidth; }
    float getTextureHeight() const { return textureHeight; }
    float getMaxU() const { return textureWidth > 0 ? captureWidth / textureWidth : 0.0f; }
    float getMaxV() const { return textureHeight > 0 ? captureHeight / textureHeight : 0.0f; }

private:
    CRender* render = nullptr;
    int handle = -1;
    unsigned captureWidth = 0;
    unsigned captureHeight = 0;
    float textureWidth = 0;
    float textureHeight = 0;
};
