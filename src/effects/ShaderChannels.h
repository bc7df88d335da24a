#pragma once
#include "ShaderSource.h"
#include "SoundTexture.h"

#include <array>
#include <string>

class CRender;

// The four channels of a shader resource and the GL textures behind them: pictures from
// the renderer's table (sampled through a repeating sampler, so the picture's own wrap
// stays as other resources use it), the sound texture, a copy of the frame drawn so far,
// and two textures that take turns as this effect's output and last output (feedback).
class ShaderChannels {
public:
    static constexpr int count = 4;

    std::array<std::string, count> sources;

    // Loads the pictures and makes the sound texture; the context exists. A picture that
    // does not load leaves its channel black.
    void create(CRender& render);
    // Frees what create and draw made; needs the context.
    void release();
    // Forgets every GL name: the context is gone and took them along.
    void forget();

    bool usesPrevious() const;
    // Before the draw: the frame-sized textures fitted to the frame, the frame copied for
    // "below" and the sound texture filled for `songTime`.
    void prepare(const SongSamples& song, double songTime, int width, int height);
    // Binds channel i's texture to unit i; each channel's size in texels goes to
    // `resolutions` (x, y, 1 per channel; 0 for an empty channel).
    void bind(float* resolutions) const;
    // Unbinds the units and their samplers, unit 0 active again.
    void unbind() const;

    // The feedback target: draw into the texture that was not last frame's output; the
    // draw framebuffer in force before is given back by endOutput, which then makes the
    // new output the one "previous" reads and the one to show.
    void beginOutput();
    void endOutput();
    // The texture of the last output, to draw over the frame.
    unsigned lastOutput() const { return outputs[current]; }
    // Both feedback textures to transparent black: the next frame sees no earlier one.
    void clearPrevious();

private:
    void fitFrameTextures(int width, int height);

    std::array<ChannelKind, count> kinds{};
    std::array<unsigned, count> pictureTextures{};
    std::array<float, count * 2> pictureSizes{};
    unsigned repeatSampler = 0;
    unsigned soundTexture = 0;
    SoundTexture sound;
    unsigned belowTexture = 0;
    std::array<unsigned, 2> outputs{};
    int current = 0;
    unsigned framebuffer = 0;
    int savedFramebuffer = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
