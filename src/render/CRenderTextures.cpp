#include "CRender.h"
#include "PictureFile.h"
#include "ShownText.h"
#include "TextureImage.h"

#include <GL/gl.h>

#include <algorithm>
#include <iostream>

namespace {

GLenum pixelFormat(unsigned channels) {
    switch (channels) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

// Makes a texture object holding the picture at a power of two per side (up to
// `largestSide`), with every mipmap level, and leaves it bound. 0 when OpenGL refused it.
GLuint uploadMipmapped(const TextureImage& image, unsigned largestSide) {
    const unsigned width = std::min(powerOfTwoAtLeast(image.width), largestSide);
    const unsigned height = std::min(powerOfTwoAtLeast(image.height), largestSide);
    // A picture of its texture's size goes up as it is; any other is scaled once.
    TextureImage scaled;
    const TextureImage* levelZero = &image;
    if (width != image.width || height != image.height) {
        scaled = scaleImage(image, width, height);
        levelZero = &scaled;
    }

    GLuint texId = 0;
    glGenTextures(1, &texId);
    glBindTexture(GL_TEXTURE_2D, texId);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The wrap stays OpenGL's own (repeat): a picture drawn larger than its size blends its
    // outermost rows and columns with the opposite edge, as demos made for this player show them.
    // The driver makes the smaller levels from level 0 (OpenGL 1.4): no copies of ours.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    // Rows of 1, 2 or 3 bytes a pixel are not padded to 4 bytes.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 pixelFormat(levelZero->channels), GL_UNSIGNED_BYTE, levelZero->pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    GLint uploadedWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploadedWidth);
    if (uploadedWidth <= 0) {
        glDeleteTextures(1, &texId);
        return 0;
    }
    return texId;
}

}  // namespace

unsigned CRender::largestTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? static_cast<unsigned>(side) : 0;
}

int CRender::createTextureObject() {
    textures.emplace_back();
    return static_cast<int>(textures.size() - 1);
}

void CRender::releaseTexture(unsigned handle) {
    CTexture* texture = getTextureAt(handle);
    if (!texture) return;
    // After the window is gone its context took every texture with it.
    if (windowOpened && texture->texId != 0) {
        const GLuint texId = texture->texId;
        glDeleteTextures(1, &texId);
    }
    *texture = CTexture();
}

void CRender::releaseTextures() {
    for (unsigned handle = 0; handle < textures.size(); ++handle) releaseTexture(handle);
    textures.clear();
}

int CRender::createEmptyTexture(unsigned w, unsigned h) {
    const unsigned textureWidth = powerOfTwoAbove(w);
    const unsigned textureHeight = powerOfTwoAbove(h);
    const unsigned largest = largestTextureSide();
    if (textureWidth > largest || textureHeight > largest) {
        std::cout << "Render:: createEmptyTexture :: texture " << textureWidth << " x " << textureHeight
                  << " is larger than the driver's largest, " << largest << std::endl;
        return -1;
    }
    const int handle = createTextureObject();
    glEnable(GL_TEXTURE_2D);
    GLuint texId = 0;
    glGenTextures(1, &texId);
    glBindTexture(GL_TEXTURE_2D, texId);
    // Black and transparent until the first copy: an effect that samples past the
    // copied block sees nothing rather than stale memory.
    const std::vector<unsigned char> zeros(static_cast<size_t>(textureWidth) * textureHeight * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(textureWidth), static_cast<GLsizei>(textureHeight), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures[handle].setTexId(texId).setWidth(textureWidth).setHeight(textureHeight);
    glDisable(GL_TEXTURE_2D);
    return handle;
}

int CRender::loadTexture(const std::string& path) {
    // Every record takes part, capture textures too: an empty path finds the first of them
    // (an image without "src" draws what its capture holds).
    const int known = getTextureIdByPath(path);
    if (known != -1) return known;
    // No context, no largest side: nothing can be loaded.
    const unsigned largestSide = largestTextureSide();
    TextureImage image;
    GLuint texId = 0;
    if (!path.empty() && largestSide > 0 && loadImageFile(path, picturePixelBudget(largestSide), image)) {
        texId = uploadMipmapped(image, largestSide);
    }
    if (texId == 0) {
        std::cout << "Render:: loadTexture :: can't load texture " << shownText(path) << std::endl;
        return -1;
    }
    GLint uploadedWidth = 0, uploadedHeight = 0, border = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &uploadedWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &uploadedHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BORDER, &border);

    const int handle = createTextureObject();
    textures[handle]
        .setImgWidth(image.width)
        .setImgHeight(image.height)
        .setWidth(static_cast<unsigned>(uploadedWidth - border))
        .setHeight(static_cast<unsigned>(uploadedHeight - border))
        .setTexId(texId)
        .setPath(path);
    return handle;
}

int CRender::getTextureIdByPath(const std::string& path) {
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i].path == path) return static_cast<int>(i);
    }
    return -1;
}

void CRender::bindTexture(unsigned handle) {
    bindTexture(getTextureAt(handle));
}

void CRender::bindTexture(CTexture* texture) {
    if (texture) glBindTexture(GL_TEXTURE_2D, texture->texId);
}

void CRender::selectTexture(unsigned handle) {
    bindTexture(handle);
}

void CRender::selectTexture(CTexture* texture) {
    bindTexture(texture);
}

void CRender::setTextureNearest(bool nearest) {
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void CRender::copyToTexture(unsigned xoffset, unsigned yoffset, unsigned x, unsigned y, unsigned w, unsigned h) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(xoffset), static_cast<GLint>(yoffset),
                        static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w), static_cast<GLsizei>(h));
}

CTexture* CRender::getTextureAt(unsigned handle) {
    return handle < textures.size() ? &textures[handle] : nullptr;
}

unsigned CRender::getTextureId(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->texId : 0;
}

void CRender::setTextureId(unsigned handle, unsigned texId) {
    if (CTexture* texture = getTextureAt(handle)) texture->setTexId(texId);
}

unsigned CRender::getTextureWidth(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->width : 0;
}

void CRender::setTextureWidth(unsigned handle, unsigned value) {
    if (CTexture* texture = getTextureAt(handle)) texture->setWidth(value);
}

unsigned CRender::getTextureHeight(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->height : 0;
}

void CRender::setTextureHeight(unsigned handle, unsigned value) {
    if (CTexture* texture = getTextureAt(handle)) texture->setHeight(value);
}

unsigned CRender::getTextureImgWidth(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->imgWidth : 0;
}

void CRender::setTextureImgWidth(unsigned handle, unsigned value) {
    if (CTexture* texture = getTextureAt(handle)) texture->setImgWidth(value);
}

unsigned CRender::getTextureImgHeight(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->imgHeight : 0;
}

void CRender::setTextureImgHeight(unsigned handle, unsigned value) {
    if (CTexture* texture = getTextureAt(handle)) texture->setImgHeight(value);
}

std::string CRender::getTexturePath(unsigned handle) {
    const CTexture* texture = getTextureAt(handle);
    return texture ? texture->path : std::string();
}

void CRender::setTexturePath(unsigned handle, const std::string& value) {
    if (CTexture* texture = getTextureAt(handle)) texture->setPath(value);
}
