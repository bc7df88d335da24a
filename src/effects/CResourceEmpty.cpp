/*
 * Each frame it clears the colour buffer and draws nothing else.
 */
#include "CResourceEmpty.h"

#include "CRender.h"

#include <GL/gl.h>

void CResourceEmpty::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

std::string CResourceEmpty::getType() {
    return "CResourceEmpty";
}
