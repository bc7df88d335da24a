#include "PixelFilterPass.h"

#include "CRender.h"
#include "ParamReader.h"

#include <GL/gl.h>
#include <algorithm>

bool PixelFilterPass::setParam(CRender* renderer, const std::string& name, const std::string& value) {
    ParamReader param(name, value);
    if (param.is("num_x")) {
        const int count = param.asInteger();
        numX = count > 1022 ? 1024 : static_cast<unsigned>(count);
        return true;
    }
    if (param.is("num_y")) {
        const int count = param.asInteger();
        numY = count > 766 ? 768 : static_cast<unsigned>(count);
        return true;
    }
    if (param.is("blending")) {
        blendIndex = renderer->getBlending(value);
        return true;
    }
    return param.flag("clear", clear) || param.colour(color) || param.real("refresh", refresh) ||
           param.real("thres_r", threshold.x) || param.real("thres_g", threshold.y) ||
           param.real("thres_b", threshold.z) || param.real("thres_a", threshold.w) ||
           param.real("thres_modif_r", thresholdChange.x) ||
           param.real("thres_modif_g", thresholdChange.y) ||
           param.real("thres_modif_b", thresholdChange.z) ||
           param.real("thres_modif_a", thresholdChange.w) || param.real("radio", radio) ||
           param.integer("num_vertex", numVertex);
}

void PixelFilterPass::init(CRender* renderer) {
    deInit();
    bufferWidth = static_cast<unsigned>(std::max(renderer->getWidth(), 0));
    bufferHeight = static_cast<unsigned>(std::max(renderer->getHeight(), 0));
    buffer = new unsigned char[static_cast<size_t>(bufferWidth) * bufferHeight * 4]();
}

void PixelFilterPass::deInit() {
    delete[] buffer;
    buffer = nullptr;
    bufferWidth = bufferHeight = 0;
}

PixelImage PixelFilterPass::coveredImage(CRender& renderer, PixelFilterClock& clock) {
    if (!clock.sized) {
        clock.width = renderer.getWidth();
        clock.height = renderer.getHeight();
        clock.sized = true;
    }
    const unsigned typeWidth = static_cast<unsigned>(std::max(clock.width, 0));
    const unsigned typeHeight = static_cast<unsigned>(std::max(clock.height, 0));
    return {buffer, std::min(typeWidth, bufferWidth), std::min(typeHeight, bufferHeight)};
}

void PixelFilterPass::readBackIfDue(PixelFilterClock& clock, float t, PixelImage image) {
    if (!clock.readBackDue(t, refresh)) return;
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    clock.lastReadBack = t;
}

void PixelFilterPass::prepareDrawing(CRender& renderer, ClearMode mode) {
    if (clear) glClear(GL_COLOR_BUFFER_BIT);
    if (!clear || mode == ClearMode::thenBlend) renderer.enableBlend();
}

// The raster position is never set: it stays at the window's lower-left corner, so every
// pixel goes back where it was read.
void PixelFilterPass::drawBack(CRender& renderer, PixelImage image) {
    glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels);
    renderer.disableBlend();
}
