/*
 * Owns the GL textures, sampler and framebuffer behind a shader effect's four input channels.
 * create turns each source into a channel kind and makes the pictures and the sound texture. Each
 * frame, prepare sizes the frame textures, copies the frame drawn so far and uploads the sound;
 * bind and unbind put the channels on units 0 to 3 around the draw; beginOutput and endOutput swap
 * the two feedback textures. release frees the GL objects while the context lives, forget only
 * drops their names after it is gone.
 */
#include <epoxy/gl.h>

#include "ShaderChannels.h"

#include "CRender.h"

namespace {

// Null data allocates storage only; linear and clamped, so a frame copy does not repeat at its
// edges. The 2D binding is left at 0 rather than restored.
GLuint frameTexture(GLenum internalFormat, int width, int height, GLenum format) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Zeroing after the delete makes a second call do nothing, which release and the resize path rely
// on.
void deleteTexture(unsigned& texture) {
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
}

}  // namespace

void ShaderChannels::create(CRender& render) {
    for (int i = 0; i < count; ++i) {
        // Kinds are read from sources only here, so a changed source counts from the next create.
        kinds[i] = channelKind(sources[i]);
        // Reset first, so a picture that fails to load leaves 0, which bind reports as an empty
        // channel of size 0.
        pictureTextures[i] = 0;
        if (kinds[i] != ChannelKind::Picture) continue;
        const int handle = render.loadTexture(sources[i]);
        // A negative handle is a failed load: the channel keeps the Picture kind with no texture.
        if (handle < 0) continue;
        pictureTextures[i] = render.getTextureId(static_cast<unsigned>(handle));
        pictureSizes[i * 2] = static_cast<float>(render.getTextureWidth(static_cast<unsigned>(handle)));
        pictureSizes[i * 2 + 1] = static_cast<float>(render.getTextureHeight(static_cast<unsigned>(handle)));
        // The sampler is made once, only when some picture has loaded, and every picture channel
        // shares it.
        if (!repeatSampler) {
            glGenSamplers(1, &repeatSampler);
            glSamplerParameteri(repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glSamplerParameteri(repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
    }
    // However many channels read "audio", they share one sound texture made once.
    for (ChannelKind kind : kinds) {
        if (kind == ChannelKind::Audio && !soundTexture) {
            soundTexture = frameTexture(GL_R8, SoundTexture::width, SoundTexture::height, GL_RED);
        }
    }
}

void ShaderChannels::release() {
    // Picture textures are not deleted: their names come from the renderer's table through
    // getTextureId.
    deleteTexture(soundTexture);
    deleteTexture(belowTexture);
    deleteTexture(outputs[0]);
    deleteTexture(outputs[1]);
    if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    // forget also zeroes the frame size, so the next prepare makes the frame textures again.
    forget();
}

void ShaderChannels::forget() {
    soundTexture = belowTexture = repeatSampler = framebuffer = 0;
    outputs = {0, 0};
    pictureTextures = {};
    frameWidth = frameHeight = 0;
}

bool ShaderChannels::usesPrevious() const {
    for (ChannelKind kind : kinds) {
        if (kind == ChannelKind::Previous) return true;
    }
    return false;
}

void ShaderChannels::fitFrameTextures(int width, int height) {
    // frameWidth and frameHeight start at 0, so the first prepare at a real size creates the
    // textures; a resize remakes them, which also loses the last feedback picture.
    if (width == frameWidth && height == frameHeight) return;
    frameWidth = width;
    frameHeight = height;
    bool needsBelow = false;
    for (ChannelKind kind : kinds) needsBelow = needsBelow || kind == ChannelKind::Below;
    if (needsBelow) {
        deleteTexture(belowTexture);
        belowTexture = frameTexture(GL_RGBA8, width, height, GL_RGBA);
    }
    if (usesPrevious()) {
        deleteTexture(outputs[0]);
        deleteTexture(outputs[1]);
        outputs = {frameTexture(GL_RGBA8, width, height, GL_RGBA), frameTexture(GL_RGBA8, width, height, GL_RGBA)};
        // The framebuffer is made once and kept across resizes; beginOutput and clearPrevious
        // change its attachment.
        if (!framebuffer) glGenFramebuffers(1, &framebuffer);
        // New textures have undefined contents, so both are cleared before "previous" can read
        // one.
        clearPrevious();
    }
}

void ShaderChannels::prepare(const SongSamples& song, double songTime, int width, int height) {
    fitFrameTextures(width, height);
    // The active unit's 2D binding is saved because the copy and the upload rebind it; it is
    // restored at the end.
    GLint savedTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture);
    if (belowTexture) {
        glBindTexture(GL_TEXTURE_2D, belowTexture);
        // Copies width × height texels from the current read framebuffer, starting at its lower
        // left corner.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    }
    if (soundTexture) {
        // The upload below reads SoundTexture::width × SoundTexture::height bytes from this
        // buffer.
        const auto& bytes = sound.at(song, songTime);
        glBindTexture(GL_TEXTURE_2D, soundTexture);
        GLint savedAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
        // With one byte per texel, alignment 1 makes GL read the rows back to back for any width;
        // the caller's alignment is put back after.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SoundTexture::width, SoundTexture::height, GL_RED, GL_UNSIGNED_BYTE,
                        bytes.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedTexture));
}

void ShaderChannels::bind(float* resolutions) const {
    for (int i = 0; i < count; ++i) {
        GLuint texture = 0;
        float width = 0, height = 0;
        switch (kinds[i]) {
        case ChannelKind::Picture:
            texture = pictureTextures[i];
            width = pictureSizes[i * 2];
            height = pictureSizes[i * 2 + 1];
            break;
        case ChannelKind::Audio:
            texture = soundTexture;
            width = SoundTexture::width;
            height = SoundTexture::height;
            break;
        case ChannelKind::Below: texture = belowTexture; break;
        // Samples the last finished output, never the texture beginOutput is drawing into.
        case ChannelKind::Previous: texture = outputs[current]; break;
        case ChannelKind::None: break;
        }
        // Frame-sized channels report the frame's size; a missing texture is zeroed by the next
        // check.
        if (kinds[i] == ChannelKind::Below || kinds[i] == ChannelKind::Previous) {
            width = static_cast<float>(frameWidth);
            height = static_cast<float>(frameHeight);
        }
        if (!texture) width = height = 0;
        resolutions[i * 3] = width;
        resolutions[i * 3 + 1] = height;
        // The third component lets a shader tell a bound channel (1) from an empty one (0).
        resolutions[i * 3 + 2] = texture ? 1.0f : 0.0f;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Only loaded pictures get the repeating sampler; sampler 0 leaves every other channel to
        // its texture's own clamped parameters.
        glBindSampler(static_cast<GLuint>(i), kinds[i] == ChannelKind::Picture && texture ? repeatSampler : 0);
    }
}

void ShaderChannels::unbind() const {
    // Walking down from the last unit leaves unit 0 active at the end.
    for (int i = count - 1; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindSampler(static_cast<GLuint>(i), 0);
    }
}

void ShaderChannels::beginOutput() {
    // The saved binding is what endOutput restores, so each beginOutput needs its endOutput before
    // the next one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Writes outputs[1 - current] while "previous" samples outputs[current], so no texture is read
    // and written in one draw: with current 0 the draw goes to outputs[1], and endOutput sets
    // current to 1.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, outputs[1 - current], 0);
}

void ShaderChannels::endOutput() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer));
    current = 1 - current;
}

void ShaderChannels::clearPrevious() {
    // Without a framebuffer no feedback textures exist yet.
    if (!framebuffer) return;
    GLint saved = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const GLfloat transparent[4] = {0, 0, 0, 0};
    // Each texture is attached and cleared in turn; the framebuffer stays attached to outputs[1],
    // and beginOutput reattaches before each draw.
    for (unsigned output : outputs) {
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, output, 0);
        glClearBufferfv(GL_COLOR, 0, transparent);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved));
}
