/*
 * Playing clears the colour buffer and draws nothing; getType gives the class name.
 */
#include "CResourceGeneric.h"

#include "CRender.h"

#include <GL/gl.h>

void CResourceGeneric::play(float) {
    renderer->clear(GL_COLOR_BUFFER_BIT);
}

std::string CResourceGeneric::getType() {
    return "CResourceGeneric";
}
