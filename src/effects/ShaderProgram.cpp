/*
 * Compiles the frame quad's vertex shader and a fragment text, links them, and keeps the program
 * only when both compiles and the link pass. The driver's messages from all three steps are
 * gathered into one log.
 */
#include <epoxy/gl.h>

#include "ShaderProgram.h"
#include "ShaderSource.h"

#include <vector>

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 or 1 holds at most the terminator, so there is no text to fetch.
    if (length <= 1) return "";
    std::vector<char> text(static_cast<size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    // Built up to the first NUL, so the terminator GL writes is left out.
    return std::string(text.data());
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "";
    std::vector<char> text(static_cast<size_t>(length));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return std::string(text.data());
}

// The compiled shader, or 0 with the log added to `log`.
GLuint compile(GLenum stage, const std::string& text, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // The log is read before the status test, so a stage that compiles keeps its warnings too.
    log += shaderLog(shader);
    if (compiled == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool ShaderProgram::build(const std::string& fragmentText, std::string& log) {
    log.clear();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexShaderText(), log);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentText, log);
    // Both stages are compiled even when the first fails, so the log holds both stages' messages.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // The program keeps what it needs; the shaders go once it is linked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    log += programLog(linked);
    if (status != GL_TRUE) {
        glDeleteProgram(linked);
        return false;
    }
    // The old program goes only after the new one has linked, so a failed build keeps it.
    release();
    program = linked;
    return true;
}

void ShaderProgram::release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

int ShaderProgram::location(const char* name) const {
    // -1 without a program too, as GL gives for an unknown name, so callers make one check.
    return program ? glGetUniformLocation(program, name) : -1;
}
