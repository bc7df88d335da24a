#include "CResourceObjectDotMatrix.h"

#include "CRender.h"
#include "ParamReader.h"
#include "PictureFile.h"
#include "ResourceNeeds.h"

#include <GL/gl.h>

#include <cstdio>

CResourceObjectDotMatrix::CResourceObjectDotMatrix() : charWidth(8), charHeight(8) {}

std::string CResourceObjectDotMatrix::getType() {
    return "CResourceObjectDotMatrix";
}

void CResourceObjectDotMatrix::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    param.integer("char_width", charWidth) || param.integer("char_height", charHeight) ||
        param.text("src", fileName);
}

void CResourceObjectDotMatrix::init() {
    TextureImage image;
    if (!loadImageFile(fileName, picturePixelBudget(readerTextureSide), image)) return;
    // The decoder hands the bottom row first; the bytes are written from the top row.
    flipRows(image);
    std::string text;
    char number[8];
    // The file's own channels: 3 bytes for a 24-bit picture, 1 for a grey one.
    const size_t pixelBytes = image.channels;
    for (unsigned x = 0; x < image.width; ++x) {
        for (unsigned y = 0; y < image.height; ++y) {
            const size_t first = (static_cast<size_t>(y) * image.width + x) * pixelBytes;
            for (size_t b = first; b < first + pixelBytes; ++b) {
                std::snprintf(number, sizeof number, "%u ", static_cast<unsigned>(image.pixels[b]));
                text += number;
            }
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void CResourceObjectDotMatrix::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

void CResourceObjectDotMatrix::start() {}

void CResourceObjectDotMatrix::deInit() {}

ResourceNeeds CResourceObjectDotMatrix::needs() const {
    if (fileName.empty()) return {};
    return {{{NeededFile::Kind::Picture, "dot matrix picture", fileName, "src", fileName}}, {}};
}
