/*
 * A resource that only clears the colour buffer each frame, ignoring every parameter, with nothing
 * to do at init, start or shutdown.
 */
#include "CResourceEmpty.h"

#include "CRender.h"

#include <GL/gl.h>

void CResourceEmpty::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

void CResourceEmpty::init() {}

void CResourceEmpty::start() {}

void CResourceEmpty::deInit() {}

std::string CResourceEmpty::getType() {
    return "CResourceEmpty";
}

void CResourceEmpty::setParam(std::string, std::string) {}
