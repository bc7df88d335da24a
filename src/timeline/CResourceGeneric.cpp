/*
 * Fallback for keywords without their own class: each frame it clears the colour buffer and draws
 * nothing, and it drops every parameter it receives.
 */
#include "CResourceGeneric.h"

#include "CRender.h"

#include <GL/gl.h>

void CResourceGeneric::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

void CResourceGeneric::init() {}

void CResourceGeneric::start() {}

void CResourceGeneric::deInit() {}

std::string CResourceGeneric::getType() {
    return "CResourceGeneric";
}

void CResourceGeneric::setParam(std::string, std::string) {}
