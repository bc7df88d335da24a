#pragma once
#include <string>

// One entry of the renderer's texture table. `width` and `height` are the OpenGL
// texture's (powers of two); `imgWidth` and `imgHeight` the loaded picture's own size.
class CTexture {
public:
    unsigned char* imageData = nullptr;  // never filled: pixels live in OpenGL only
    unsigned bpp = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned imgHeight = 0;
    unsigned imgWidth = 0;
    unsigned texId = 0;
    std::string name;
    std::string path;  // empty for frame-capture textures

    unsigned char* getImageData() const { return imageData; }
    CTexture& setImageData(unsigned char* data) {
        imageData = data;
        return *this;
    }
    unsigned getBpp() const { return bpp; }
    CTexture& setBpp(unsigned value) {
        bpp = value;
        return *this;
    }
    unsigned getWidth() const { return width; }
    CTexture& setWidth(unsigned value) {
        width = value;
        return *this;
    }
    unsigned getHeight() const { return height; }
    CTexture& setHeight(unsigned value) {
        height = value;
        return *this;
    }
    unsigned getImgWidth() const { return imgWidth; }
    CTexture& setImgWidth(unsigned value) {
        imgWidth = value;
        return *this;
    }
    unsigned getImgHeight() const { return imgHeight; }
    CTexture& setImgHeight(unsigned value) {
        imgHeight = value;
        return *this;
    }
    unsigned getTexId() const { return texId; }
    CTexture& setTexId(unsigned value) {
        texId = value;
        return *this;
    }
    std::string getName() const { return name; }
    void setName(const std::string& value) { name = value; }
    std::string getPath() const { return path; }
    void setPath(const std::string& value) { path = value; }
};
