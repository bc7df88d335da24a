// A small RGBA picture with the few drawing operations the demo's pictures need.
// Row 0 is the top of the picture, as in the files written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Colour {
    float r, g, b, a;
};

class Canvas {
public:
    Canvas(int width, int height);  // transparent black

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    Colour pixel(int x, int y) const;

    // Draws a colour over the pixel ("over" compositing with straight alpha); outside is ignored.
    void blend(int x, int y, Colour colour);
    void fillRect(int left, int top, int width, int height, Colour colour);
    // Top colour at row 0 running to the bottom colour at the last row; replaces the content.
    void fillVerticalGradient(Colour top, Colour bottom);
    // A disc whose edge fades out over `softness` pixels; the colour's alpha scales it.
    void fillDisc(float centreX, float centreY, float radius, float softness, Colour colour);
    // Text in the bitmap font with each font pixel drawn as a square block of `pixelSize`.
    void drawText(const std::string& text, int left, int top, int pixelSize, Colour colour);
    // Text centred horizontally on the picture.
    void drawCentredText(const std::string& text, int top, int pixelSize, Colour colour);
    // Spreads the picture (colour and alpha) over a square of 2 * radius + 1 pixels.
    void blur(int radius);
    // Draws another picture of the same size over this one.
    void composite(const Canvas& over);

    bool saveTga(const std::string& path) const;
    bool savePng(const std::string& path) const;

private:
    int pictureWidth;
    int pictureHeight;
    std::vector<float> channels;  // r, g, b, a per pixel, 0..1, straight alpha
    std::vector<uint8_t> toBytes() const;
};
