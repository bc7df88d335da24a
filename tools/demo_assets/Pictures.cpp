/*
 * Draws the sample demo's pictures on Canvas objects and saves each one as TGA or PNG, returning
 * what the save call returns. Each writer makes its own canvas, paints it back to front (gradient,
 * discs or ridges, then text), and saves it. The writers share no state, so they can be called in
 * any order. Glowing text is drawn twice: first on a blurred copy that is composited underneath,
 * then sharp on top. A rays frame depends only on its frame number and the frame count.
 */
#include "Pictures.h"

#include <cmath>

#include "Canvas.h"

namespace {

constexpr float pi = 3.14159265f;

// Text with a soft halo of the same colour behind it.
void drawGlowingText(Canvas& canvas, const std::string& text, int top, int pixelSize, Colour colour, int glowRadius) {
    // The glow layer has the target's size and uses the same text position, so after compositing
    // the halo lines up pixel for pixel with the sharp text.
    Canvas glow(canvas.width(), canvas.height());
    glow.drawCentredText(text, top, pixelSize, colour);
    glow.blur(glowRadius);
    canvas.composite(glow);
    // The sharp text is drawn after the composite so that it sits on top of its own halo.
    canvas.drawCentredText(text, top, pixelSize, colour);
}

// A mountain ridge: everything below the sum of a few sines is filled.
void drawRidge(Canvas& canvas, float baseline, float height, float seed, Colour colour) {
    for (int x = 0; x < canvas.width(); ++x) {
        // u runs from 0 up to just below 1 across the width, so the sines have the same shape
        // whatever the canvas width.
        const float u = static_cast<float>(x) / canvas.width();
        // The weights 0.55, 0.3 and 0.15 add up to 1, so the ridge stays within baseline ± height;
        // with baseline 335 and height 40 it lies between rows 295 and 375.
        const float ridge =
            baseline - height * (0.55f * std::sin(u * 7.0f + seed) + 0.3f * std::sin(u * 17.0f + seed * 2.3f) +
                                 0.15f * std::sin(u * 41.0f + seed * 0.7f));
        // Every row from the ridge down to the bottom edge is filled, so the area under the curve
        // is solid.
        for (int y = static_cast<int>(ridge); y < canvas.height(); ++y) canvas.blend(x, y, colour);
    }
}

}  // namespace

bool writeLoaderPicture(const std::string& path) {
    Canvas canvas(512, 256);
    canvas.fillVerticalGradient({0.02f, 0.03f, 0.10f, 1.0f}, {0.10f, 0.12f, 0.25f, 1.0f});
    // A few fixed flakes, placed by a simple hash so the picture is the same on every run.
    for (int flake = 0; flake < 60; ++flake) {
        // As an example, flake 1 lands at x = 7919 % 512 = 239 and y = 104729 % 256 = 25.
        const float x = static_cast<float>((flake * 7919) % 512);
        const float y = static_cast<float>((flake * 104729) % 256);
        // flake % 3 cycles the first size value through 1, 2 and 3.
        canvas.fillDisc(x, y, 1.0f + flake % 3, 1.5f, {1.0f, 1.0f, 1.0f, 0.5f});
    }
    drawGlowingText(canvas, "QUORVANE", 48, 8, {0.85f, 0.92f, 1.0f, 1.0f}, 6);
    drawGlowingText(canvas, "FIRST LIGHT", 128, 4, {1.0f, 0.75f, 0.45f, 1.0f}, 4);
    canvas.drawCentredText("LOADING", 196, 2, {0.6f, 0.65f, 0.8f, 1.0f});
    return canvas.saveTga(path);
}

bool writeTitlePicture(const std::string& path) {
    Canvas canvas(512, 128);
    drawGlowingText(canvas, "QUORVANE", 12, 9, {0.8f, 0.9f, 1.0f, 1.0f}, 7);
    drawGlowingText(canvas, "FIRST LIGHT", 92, 3, {1.0f, 0.8f, 0.55f, 1.0f}, 3);
    return canvas.saveTga(path);
}

bool writeGreetingsBanner(const std::string& path) {
    Canvas canvas(256, 64);
    drawGlowingText(canvas, "GREETINGS", 18, 4, {0.55f, 1.0f, 0.95f, 1.0f}, 4);
    return canvas.saveTga(path);
}

bool writeHorizonPicture(const std::string& path) {
    // Window-sized, so it fills the screen drawn at its own size.
    Canvas canvas(640, 480);
    canvas.fillVerticalGradient({0.05f, 0.08f, 0.25f, 1.0f}, {1.0f, 0.55f, 0.25f, 1.0f});
    // Both discs share a centre; the translucent one is drawn first so the opaque one lies over
    // it.
    canvas.fillDisc(320.0f, 330.0f, 34.0f, 60.0f, {1.0f, 0.85f, 0.5f, 0.6f});
    canvas.fillDisc(320.0f, 330.0f, 32.0f, 2.0f, {1.0f, 0.95f, 0.8f, 1.0f});
    // The far ridge goes down first. The darker ridge with the lower baseline then overlaps it,
    // and its baseline of 335 sits just below the sun centre at 330.
    drawRidge(canvas, 335.0f, 40.0f, 1.3f, {0.25f, 0.2f, 0.35f, 1.0f});
    drawRidge(canvas, 390.0f, 30.0f, 4.1f, {0.08f, 0.07f, 0.15f, 1.0f});
    return canvas.savePng(path);
}

bool writeRaysFrame(const std::string& path, int frame, int frameCount) {
    constexpr int rayCount = 12;
    Canvas canvas(256, 256);
    // Twelve rays repeat every 30 degrees, so the frames turn through one such step.
    const float turn = (2.0f * pi / rayCount) * frame / frameCount;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Adding 0.5 measures from the pixel centre, which puts the canvas centre at 128.
            const float dx = x + 0.5f - 128.0f, dy = y + 0.5f - 128.0f;
            const float radius = std::hypot(dx, dy);
            // Pixels beyond radius 127 are never blended, which leaves a round picture.
            if (radius > 127.0f) continue;
            const float angle = std::atan2(dy, dx) + turn;
            // The cosine has 6 periods around the circle; squaring it gives 12 peaks, one for each
            // ray.
            const float lobe = std::cos(angle * rayCount * 0.5f);  // squared below: two rays per period
            // Raising lobe² to the power 2 gives cos⁴, which narrows each ray and widens the gaps
            // between them.
            const float ray = std::pow(lobe * lobe, 2.0f);
            // The falloff is 1 at the centre and 0 at radius 127; squaring it in the alpha makes
            // the rays fade faster near the edge.
            const float falloff = 1.0f - radius / 127.0f;
            canvas.blend(x, y, {1.0f, 0.85f, 0.55f, ray * falloff * falloff});
        }
    return canvas.saveTga(path);
}

bool writeSnowFlake(const std::string& path) {
    Canvas canvas(64, 64);
    canvas.fillDisc(32.0f, 32.0f, 10.0f, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    return canvas.saveTga(path);
}

bool writeDotMatrixPicture(const std::string& path) {
    Canvas canvas(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) canvas.blend(x, y, (x + y) % 2 ? Colour{1, 1, 1, 1} : Colour{0, 0, 0, 1});
    return canvas.saveTga(path);
}
