#include "CResourceObjectDotMatrix.h"

#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "PictureFile.h"
#include "ResourceNeeds.h"

#include <GL/gl.h>

#include <cstdio>

CResourceObjectDotMatrix::CResourceObjectDotMatrix() : charWidth(8), charHeight(8) {}

std::string CResourceObjectDotMatrix::getType() {
    return "CResourceObjectDotMatrix";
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
    // No line end: the next message on the terminal follows on the same line (kept).
    DemoContext::print(demo, getId(), text);
}

void CResourceObjectDotMatrix::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

const ParamTable& CResourceObjectDotMatrix::params() const {
    using Self = CResourceObjectDotMatrix;
    const auto load = ParamTiming::Load;
    static const ParamTable table{
        {"src",
         ParamKind::File,
         "",
         {},
         load,
         "the picture whose bytes are printed when the demo loads",
         setField<&Self::fileName>},
        {"char_width", ParamKind::Whole, "8", {}, load, "accepted, not used", setField<&Self::charWidth>},
        {"char_height", ParamKind::Whole, "8", {}, load, "accepted, not used", setField<&Self::charHeight>},
    };
    return table;
}

ResourceNeeds CResourceObjectDotMatrix::needs() const {
    if (fileName.empty()) return {};
    return {{{NeededFile::Kind::Picture, "dot matrix picture", fileName, "src", fileName}}, {}};
}
