/*
 * Reads a shader resource's text file and records its uniform float names. Unless the demo is
 * already loaded, it also compiles the file with glslang as a GLSL 330 core fragment shader and
 * reports each message at the file's lines. Until checkShader has read the file,
 * checkShaderUniform judges nothing.
 */
#include "ShaderRules.h"

#include "CResourceShader.h"
#include "RegularFile.h"
#include "ResourceNeeds.h"
#include "ShaderSource.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>

#include <algorithm>
#include <mutex>

std::string glslangLog(const std::string& fragmentText) {
    static std::once_flag started;
    // glslang needs its process initialised once before any shader, whichever thread comes first.
    std::call_once(started, [] { glslang::InitializeProcess(); });
    glslang::TShader shader(EShLangFragment);
    const char* text = fragmentText.c_str();
    const int length = static_cast<int>(fragmentText.size());
    shader.setStringsWithLengths(&text, &length, 1);
    // Plain OpenGL GLSL, as the driver reads it: no SPIR-V rules.
    shader.setEnvInput(glslang::EShSourceGlsl, EShLangFragment, glslang::EShClientNone, 0);
    const auto messages = static_cast<EShMessages>(EShMsgDefault | EShMsgEnhanced);
    // 330 core is used as the default version and profile, with neither forced nor forward
    // compatibility asked for.
    shader.parse(GetDefaultResources(), 330, ECoreProfile, false, false, messages);
    return shader.getInfoLog();
}

namespace {

// The file a shader resource reads, as its parameters named it.
std::string shaderPath(const CheckedResource& resource) {
    for (const NeededFile& file : resource.instance->needs().files) {
        // The first text file the resource needs is taken as its shader source.
        if (file.kind == NeededFile::Kind::Text) return file.path;
    }
    return "";
}

}  // namespace

void checkShader(CheckContext& context, CheckedResource& resource) {
    const std::string path = shaderPath(resource);
    std::vector<unsigned char> bytes;
    // A file that cannot be read is reported with the other files the resource needs.
    if (path.empty() ||
        readWholeFile(context.files.resolve(path), CResourceShader::largestSourceFile, bytes) != FileRead::Read) {
        return;
    }
    const std::string text(bytes.begin(), bytes.end());
    // Names are learned even for a loaded demo, so its parameters are still checked.
    resource.uniformsKnown = true;
    resource.floatUniforms = declaredFloatUniforms(text);
    // A loaded demo's shaders were built by the driver, whose messages its loader keeps.
    if (context.files.demoLoaded()) return;
    for (const ShaderMessage& message : parseShaderLog(glslangLog(fragmentShaderText(text)))) {
        // Messages glslang places outside the file's own text, such as in the prelude around it,
        // get no line or column.
        const SourcePosition where{message.inFile ? message.line : 0, message.inFile ? message.column : 0};
        context.report.inFile(message.error ? Severity::Error : Severity::Warning, path, where, message.text);
    }
}

void checkShaderUniform(CheckContext& context, const CheckedResource& resource, const WrittenParam& param) {
    if (!resource.uniformsKnown) return;
    const std::vector<std::string>& names = resource.floatUniforms;
    if (std::find(names.begin(), names.end(), param.name) != names.end()) {
        // A modulated parameter without a value has no static number to check.
        if (!(param.modulated && param.value.empty())) {
            checkValue(context, param.name, ParamKind::Real, param.value, param.valuePosition);
        }
        return;
    }
    context.report.warning(
        param.namePosition,
        "\"" + param.name + "\" is not declared in the shader \"" + shaderPath(resource) + "\": the player ignores it",
        "declare it in the shader as \"uniform float " + param.name + ";\"");
}
