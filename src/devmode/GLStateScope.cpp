#include "GLStateScope.h"

#include <GL/gl.h>

namespace {

const GLenum matrixModes[] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};

}  // namespace

GLStateScope::GLStateScope() {
    // The attributes first: they hold the matrix mode the pushes below change.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    for (GLenum mode : matrixModes) {
        glMatrixMode(mode);
        glPushMatrix();
    }
}

GLStateScope::~GLStateScope() {
    for (GLenum mode : matrixModes) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopClientAttrib();
    glPopAttrib();
}
