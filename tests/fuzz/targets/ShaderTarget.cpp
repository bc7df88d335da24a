#include "FuzzTargets.h"
#include "ShaderRules.h"
#include "ShaderSource.h"

#include <string>

// The input is a shader file. It goes the way the check takes it: the declared uniforms
// read from it, the whole text (prelude, file, main) compiled by glslang, and the log
// turned into lines at the file's positions.
int fuzzShader(const uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    declaredFloatUniforms(file);
    for (const ShaderMessage& message : parseShaderLog(glslangLog(fragmentShaderText(file)))) {
        shaderMessageLine("data/fuzz.frag", message);
    }
    return 0;
}
