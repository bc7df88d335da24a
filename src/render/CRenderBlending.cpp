/*
 * Maps the script's blend factor names to OpenGL factors through one fixed table, stores named
 * modes in the renderer's blendings list and applies a mode by its index there. getBlending turns
 * a name into that index for blendFunc; an unknown factor name reads as ZERO and an unknown mode
 * name as index 0.
 */
#include "CRender.h"

#include <GL/gl.h>

namespace {

struct BlendFactorName {
    const char* name;
    unsigned factor;
};

const BlendFactorName blendFactors[] = {
    {"ZERO", GL_ZERO},
    {"ONE", GL_ONE},
    {"SRC_COLOR", GL_SRC_COLOR},
    {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
    {"DST_COLOR", GL_DST_COLOR},
    {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
    {"SRC_ALPHA", GL_SRC_ALPHA},
    {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
    {"DST_ALPHA", GL_DST_ALPHA},
    {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
    {"SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE},
};

}  // namespace

std::vector<std::string> blendFactorNames() {
    std::vector<std::string> names;
    for (const BlendFactorName& entry : blendFactors) names.push_back(entry.name);
    return names;
}

unsigned CRender::evalBlending(const std::string& factorName) {
    for (const BlendFactorName& entry : blendFactors) {
        if (factorName == entry.name) return entry.factor;
    }
    return GL_ZERO;
}

void CRender::addBlending(const std::string& name, const std::string& src, const std::string& dst) {
    CRenderBlending blending;
    blending.setName(name);
    blending.setSrc(evalBlending(src));
    blending.setDst(evalBlending(dst));
    // Names are not checked for repeats: getBlending returns the first match, so a later mode with
    // the same name is never found by name.
    blendings.push_back(blending);
}

int CRender::getBlending(const std::string& name) {
    for (size_t i = 0; i < blendings.size(); ++i) {
        if (blendings[i].name == name) return static_cast<int>(i);
    }
    // An unknown name falls back to the first declared mode.
    return 0;
}

void CRender::blendFunc(unsigned index) {
    // With no modes declared, getBlending's fallback 0 is out of range here and the blend function
    // stays as it was.
    if (index >= blendings.size()) return;
    glBlendFunc(blendings[index].src, blendings[index].dst);
}
