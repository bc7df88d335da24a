/*
 * Holds an RGBA picture as floats in straight alpha, four per pixel, row by row from the top.
 * Every drawing call except fillVerticalGradient goes through blend, which clips to the picture
 * and composites over what is already there. blur works on a premultiplied copy and converts back
 * at the end. toBytes quantises each channel to 8 bits for the stb writers that saveTga and
 * savePng call.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "BitmapFont.h"
#include "stb_image_write.h"

Canvas::Canvas(int width, int height)
    : pictureWidth(width), pictureHeight(height), channels(static_cast<size_t>(width) * height * 4, 0.0f) {}

Colour Canvas::pixel(int x, int y) const {
    // Unlike blend, this indexes the array directly, so x must lie in 0..width-1 and y in
    // 0..height-1; composite therefore needs the other canvas to be at least as large as this one.
    const float* p = &channels[(static_cast<size_t>(y) * pictureWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) return;
    float* p = &channels[(static_cast<size_t>(y) * pictureWidth + x) * 4];
    const float sourceAlpha = std::clamp(colour.a, 0.0f, 1.0f);
    // Straight-alpha "over": red at alpha 0.5 over opaque blue gives alpha 1 and colour (0.5, 0,
    // 0.5); over a transparent pixel the old colour has weight zero, so the result is the source
    // colour at alpha 0.5.
    const float outAlpha = sourceAlpha + p[3] * (1.0f - sourceAlpha);
    // Transparent over transparent leaves the pixel as it was and avoids dividing by zero.
    if (outAlpha <= 0.0f) return;
    const float source[3] = {colour.r, colour.g, colour.b};
    for (int channel = 0; channel < 3; ++channel)
        p[channel] = (source[channel] * sourceAlpha + p[channel] * p[3] * (1.0f - sourceAlpha)) / outAlpha;
    p[3] = outAlpha;
}

void Canvas::fillRect(int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) blend(x, y, colour);
}

void Canvas::fillVerticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < pictureHeight; ++y) {
        // f runs from 0 on the top row to 1 on the last row; a picture one row tall gets the top
        // colour.
        const float f = pictureHeight > 1 ? static_cast<float>(y) / (pictureHeight - 1) : 0.0f;
        const float row[4] = {top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f,
                              top.b + (bottom.b - top.b) * f, top.a + (bottom.a - top.a) * f};
        for (int x = 0; x < pictureWidth; ++x)
            std::copy(row, row + 4, &channels[(static_cast<size_t>(y) * pictureWidth + x) * 4]);
    }
}

void Canvas::fillDisc(float centreX, float centreY, float radius, float softness, Colour colour) {
    const int reach = static_cast<int>(std::ceil(radius + softness));
    for (int y = static_cast<int>(centreY) - reach; y <= static_cast<int>(centreY) + reach; ++y)
        for (int x = static_cast<int>(centreX) - reach; x <= static_cast<int>(centreX) + reach; ++x) {
            // Distance is measured to pixel centres. Coverage falls linearly from 1 at the radius
            // to 0 at radius + softness: radius 4, softness 2 and distance 5 give 0.5. A softness
            // of zero gives a hard edge.
            const float distance = std::hypot(x + 0.5f - centreX, y + 0.5f - centreY);
            float coverage = 1.0f;
            if (distance > radius) coverage = softness > 0.0f ? 1.0f - (distance - radius) / softness : 0.0f;
            if (coverage > 0.0f) blend(x, y, {colour.r, colour.g, colour.b, colour.a * coverage});
        }
}

void Canvas::drawText(const std::string& text, int left, int top, int pixelSize, Colour colour) {
    font::forEachPixel(text, [&](int column, int row) {
        fillRect(left + column * pixelSize, top + row * pixelSize, pixelSize, pixelSize, colour);
    });
}

void Canvas::drawCentredText(const std::string& text, int top, int pixelSize, Colour colour) {
    // Halves the spare width with integer division; text wider than the picture starts at a
    // negative column, and blend clips it.
    drawText(text, (pictureWidth - font::textWidth(text) * pixelSize) / 2, top, pixelSize, colour);
}

void Canvas::blur(int radius) {
    // Averages premultiplied colour so that transparent pixels do not darken the edges.
    std::vector<float> premultiplied(channels.size());
    for (size_t i = 0; i < channels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) premultiplied[i + c] = channels[i + c] * channels[i + 3];
        premultiplied[i + 3] = channels[i + 3];
    }
    std::vector<float> summed(channels.size());
    // One box pass of 2 * radius + 1 taps along a row or a column, with reads clamped to the edge
    // pixel; a horizontal pass followed by a vertical one gives the square box.
    auto pass = [&](const std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                for (int c = 0; c < 4; ++c) {
                    float total = 0.0f;
                    for (int d = -radius; d <= radius; ++d) {
                        const int sx = horizontal ? std::clamp(x + d, 0, pictureWidth - 1) : x;
                        const int sy = horizontal ? y : std::clamp(y + d, 0, pictureHeight - 1);
                        total += from[(static_cast<size_t>(sy) * pictureWidth + sx) * 4 + c];
                    }
                    to[(static_cast<size_t>(y) * pictureWidth + x) * 4 + c] = total / (2 * radius + 1);
                }
    };
    pass(premultiplied, summed, true);
    pass(summed, premultiplied, false);
    for (size_t i = 0; i < channels.size(); i += 4) {
        const float alpha = premultiplied[i + 3];
        // Undoes the premultiplication; fully transparent pixels end up black.
        for (int c = 0; c < 3; ++c) channels[i + c] = alpha > 0.0f ? premultiplied[i + c] / alpha : 0.0f;
        channels[i + 3] = alpha;
    }
}

void Canvas::composite(const Canvas& over) {
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) blend(x, y, over.pixel(x, y));
}

std::vector<uint8_t> Canvas::toBytes() const {
    std::vector<uint8_t> bytes(channels.size());
    for (size_t i = 0; i < channels.size(); ++i)
        bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
    return bytes;
}

bool Canvas::saveTga(const std::string& path) const {
    // Plain (not run-length coded) TGA: every TGA reader takes it.
    stbi_write_tga_with_rle = 0;
    return stbi_write_tga(path.c_str(), pictureWidth, pictureHeight, 4, toBytes().data()) != 0;
}

bool Canvas::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), pictureWidth, pictureHeight, 4, toBytes().data(), pictureWidth * 4) != 0;
}
