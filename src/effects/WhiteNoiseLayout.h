#pragma once

// Where the white noise draws in a window (flat projection, origin at the centre): the
// noise patch fills the lower-left quarter-by-quarter corner, is copied into the capture
// texture one pixel short each way, and comes back as 4 x 4 tiles.
struct WhiteNoiseLayout {
    int windowWidth;
    int windowHeight;

    static constexpr int tileCount = 4;
    // Each tile shows this share of the capture texture on both axes, whatever the window.
    static constexpr float textureShare = 0.6f;

    unsigned captureWidth() const { return quarter(windowWidth); }
    unsigned captureHeight() const { return quarter(windowHeight); }
    unsigned copyWidth() const { return shortByOne(captureWidth()); }
    unsigned copyHeight() const { return shortByOne(captureHeight()); }

    float patchWidth() const { return windowWidth / 4.0f; }
    float patchHeight() const { return windowHeight / 4.0f; }
    float left() const { return -windowWidth / 2.0f; }
    float bottom() const { return -windowHeight / 2.0f; }

    float tileX(int column) const { return column * patchWidth() + left(); }
    // Rows step one pixel less than a tile, so they overlap by a pixel and the top three
    // pixel rows stay as the clear left them.
    float tileY(int row) const { return row * (patchHeight() - 1) + bottom(); }

private:
    static unsigned quarter(int side) { return side > 0 ? static_cast<unsigned>(side / 4) : 0; }
    static unsigned shortByOne(unsigned side) { return side > 0 ? side - 1 : 0; }
};
