#include "PictureViewport.h"

#include <epoxy/gl.h>

namespace {

// The grey around the picture, so that its edges show whatever colour they have.
const float backgroundGrey = 0.12f;

}  // namespace

bool PictureViewport::show(int pictureWidth, int pictureHeight, const PixelRect& picture, int windowHeight) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    if (drawn == 0) return false;
    demoFramebuffer = drawn;
    // The copy and the clear obey the scissor and the colour mask an effect may have left;
    // the demo's own clearing uses the clear colour it set, so that is given back too.
    GLboolean colourMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(backgroundGrey, backgroundGrey, backgroundGrey, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(demoFramebuffer));
    const int bottom = windowHeight - picture.top - picture.height;
    const bool pixelForPixel = picture.width == pictureWidth && picture.height == pictureHeight;
    glBlitFramebuffer(0, 0, pictureWidth, pictureHeight, picture.left, bottom, picture.left + picture.width,
                      bottom + picture.height, GL_COLOR_BUFFER_BIT, pixelForPixel ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return true;
}

void PictureViewport::follow() {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    demoFramebuffer = drawn;
}

void PictureViewport::resume() {
    if (demoFramebuffer != 0) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(demoFramebuffer));
}
