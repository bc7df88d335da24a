/*
 * Runs a Shadertoy-style fragment shader over the whole frame. init creates the channels and an
 * empty vertex array, then builds the program. setParam collects the source, the channel sources
 * and any extra float uniforms. play restarts on a seek, prepares the channels and draws one
 * four-vertex strip under guards that give back the GL state. When a channel reads the previous
 * output, the shader draws into that texture, which is then painted over the frame. deInit deletes
 * GL objects only while the window is still open.
 */
#include <epoxy/gl.h>

#include "CResourceShader.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "RegularFile.h"
#include "RenderGuards.h"
#include "ResourceNeeds.h"
#include "ShaderSource.h"
#include "ShownText.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// A song time further on than this from the last frame is a seek, not the next frame.
constexpr float largestFrameStep = 1.0f;

// The GL state a shader draw changes, given back on every path: the program, the active
// texture unit, the viewport, depth testing and the vertex array.
class ShaderDrawState {
public:
    ShaderDrawState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
    }
    // Depth testing is only switched back on, never off: play disables it itself, so the off case
    // needs nothing.
    ~ShaderDrawState() {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glActiveTexture(static_cast<GLenum>(activeUnit));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (depthTest) glEnable(GL_DEPTH_TEST);
    }
    ShaderDrawState(const ShaderDrawState&) = delete;
    ShaderDrawState& operator=(const ShaderDrawState&) = delete;

private:
    GLint program = 0;
    GLint activeUnit = GL_TEXTURE0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLint vertexArray = 0;
    GLboolean depthTest = GL_FALSE;
};

// The texture bound to unit 0, where fixed-function effects bind theirs, given back.
class UnitZeroBinding {
public:
    // Unit 0 is made active first, because the binding query reports the texture of the active
    // unit.
    UnitZeroBinding() {
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    }
    ~UnitZeroBinding() {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
    UnitZeroBinding(const UnitZeroBinding&) = delete;
    UnitZeroBinding& operator=(const UnitZeroBinding&) = delete;

private:
    GLint texture = 0;
};

// Four vertices with no attribute data; play binds the empty vertex array before calling this.
void drawFrameQuad() {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Setter for channelN: stores the raw text, and needs later judges its kind with channelKind.
template <int Channel>
void setChannel(CResource& resource, const ParamReader& param) {
    static_cast<CResourceShader&>(resource).channels.sources[Channel] = param.asText();
}

}  // namespace

void CResourceShader::init() {
    // Without a renderer nothing is created, and play then returns at once.
    if (!renderer) return;
    channels.create(*renderer);
    glGenVertexArrays(1, &emptyVertexArray);
    buildProgram();
}

void CResourceShader::report(const std::string& line) {
    std::cout << shownText(line) << std::endl;
    // The printed line passes through shownText, while the demo keeps the raw line.
    if (demo) demo->loadProblems.push_back(line);
}

void CResourceShader::buildProgram() {
    std::vector<unsigned char> bytes;
    // A missing, unreadable or too large file (over largestSourceFile) falls through to the last
    // source that built.
    const FileRead read = readWholeFile(sourcePath, largestSourceFile, bytes);
    std::string log;
    if (read != FileRead::Read) {
        report(sourcePath + ": error: the shader cannot be read (" + fileReadReason(read) + ")");
    } else {
        const std::string text(bytes.begin(), bytes.end());
        if (program.build(fragmentShaderText(text), log)) {
            // The source is kept per path, so a later failing edit can fall back to it.
            if (demo) demo->lastGoodShaders[sourcePath] = text;
            locateUniforms();
            return;
        }
        // Only errors are reported; warnings in the log are dropped.
        for (const ShaderMessage& message : parseShaderLog(log)) {
            if (message.error) report(shaderMessageLine(sourcePath, message));
        }
    }
    // Without a demo there is nothing to fall back to.
    if (!demo) return;
    const auto lastGood = demo->lastGoodShaders.find(sourcePath);
    if (lastGood == demo->lastGoodShaders.end()) return;
    // A fallback that also fails is not reported again.
    if (program.build(fragmentShaderText(lastGood->second), log)) {
        report(sourcePath + ": note: drawing with the last version of the file that built");
        locateUniforms();
    }
}

void CResourceShader::locateUniforms() {
    const auto at = [this](const char* name) { return program.location(name); };
    uniforms.resolution = at("iResolution");
    uniforms.time = at("iTime");
    uniforms.timeDelta = at("iTimeDelta");
    uniforms.frame = at("iFrame");
    uniforms.mouse = at("iMouse");
    uniforms.date = at("iDate");
    uniforms.sampleRate = at("iSampleRate");
    const char* channelNames[ShaderChannels::count] = {"iChannel0", "iChannel1", "iChannel2", "iChannel3"};
    for (int i = 0; i < ShaderChannels::count; ++i) uniforms.channels[i] = at(channelNames[i]);
    uniforms.channelResolution = at("iChannelResolution");
    uniforms.bands = at("qvBands");
    uniforms.beat = at("qvBeat");
    uniforms.bar = at("qvBar");
    uniforms.local = at("qvLocal");
    uniforms.alpha = at("qvAlpha");
    uniforms.outputAlpha = at("qvOutputAlpha");
    // Parameter uniforms are looked up lazily in setUniforms; marking them unresolved forces a
    // fresh lookup in the new program.
    for (ParameterUniform& parameter : parameterUniforms) parameter.location = unresolved;
}

void CResourceShader::start() {
    restart();
}

void CResourceShader::restart() {
    framesDrawn = 0;
    lastTime = 0;
    channels.clearPrevious();
}

void CResourceShader::deInit() {
    // At shutdown the window, and the context with every GL object, is gone already.
    if (renderer && renderer->windowOpened) {
        program.release();
        channels.release();
        if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    } else {
        program.forget();
        channels.forget();
    }
    // Cleared on both paths, so a later init starts from no array.
    emptyVertexArray = 0;
}

void CResourceShader::setUniforms(float t) {
    const float width = static_cast<float>(renderer->getWidth());
    const float height = static_cast<float>(renderer->getHeight());
    glUniform3f(uniforms.resolution, width, height, 1.0f);
    glUniform1f(uniforms.time, t);
    // The first frame after a restart reports zero rather than the time since an earlier frame.
    glUniform1f(uniforms.timeDelta, framesDrawn > 0 ? t - lastTime : 0.0f);
    glUniform1i(uniforms.frame, framesDrawn);
    glUniform4f(uniforms.mouse, 0, 0, 0, 0);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Year, zero-based month, day and seconds since midnight; 14:30:05 gives 52205.
    glUniform4f(uniforms.date, static_cast<float>(local.tm_year + 1900), static_cast<float>(local.tm_mon),
                static_cast<float>(local.tm_mday),
                static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
    const bool withSong = demo && !demo->song.empty();
    // 44100 stands in as the rate when there is no song.
    glUniform1f(uniforms.sampleRate, withSong ? static_cast<float>(demo->song.rate) : 44100.0f);
    for (int i = 0; i < ShaderChannels::count; ++i) glUniform1i(uniforms.channels[i], i);
    // Ten bands are always sent, all zero without band data.
    if (demo && demo->bands) {
        glUniform1fv(uniforms.bands, 10, demo->bands);
    } else {
        const float silence[10] = {};
        glUniform1fv(uniforms.bands, 10, silence);
    }
    const double beat = demo && demo->tempo.given() ? demo->tempo.beatAt(t) : 0.0;
    glUniform1f(uniforms.beat, static_cast<float>(beat));
    // The bar is fractional: with four beats per bar, beat 10 gives 2.5.
    glUniform1f(uniforms.bar, static_cast<float>(beat / beatsPerBar));
    glUniform1f(uniforms.local, t - startTime);
    glUniform1f(uniforms.alpha, alpha);
    for (ParameterUniform& parameter : parameterUniforms) {
        // Each name is looked up once per program; a negative location is then skipped every
        // frame.
        if (parameter.location == unresolved) parameter.location = program.location(parameter.name.c_str());
        if (parameter.location >= 0) glUniform1f(parameter.location, parameter.value);
    }
}

void CResourceShader::play(float t) {
    if (!renderer || !program.ready()) return;
    // Time going back, or jumping more than largestFrameStep ahead, counts as a seek. For example,
    // a last time of 10.0 and a new time of 12.5 restarts, so iFrame and the feedback begin again.
    if (framesDrawn > 0 && (t < lastTime || t - lastTime > largestFrameStep)) restart();
    const int width = renderer->getWidth();
    const int height = renderer->getHeight();
    // Without a demo an empty SongSamples is passed.
    channels.prepare(demo ? demo->song : SongSamples(), t, width, height);
    {
        ShaderDrawState saved;
        UnitZeroBinding unitZero;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program.id());
        glBindVertexArray(emptyVertexArray);
        setUniforms(t);
        // Three floats per channel: width, height and depth.
        float resolutions[ShaderChannels::count * 3];
        channels.bind(resolutions);
        glUniform3fv(uniforms.channelResolution, ShaderChannels::count, resolutions);
        // With feedback the shader draws opaque and unblended into the output texture, so the kept
        // picture holds its own colours. The effect's alpha and blending are applied once, in
        // drawOutput.
        if (channels.usesPrevious()) {
            glUniform1f(uniforms.outputAlpha, 1.0f);
            const GLboolean blending = glIsEnabled(GL_BLEND);
            glDisable(GL_BLEND);
            channels.beginOutput();
            drawFrameQuad();
            channels.endOutput();
            if (blending) glEnable(GL_BLEND);
        } else {
            glUniform1f(uniforms.outputAlpha, alpha);
            BlendGuard blending(*renderer, blendEnabled, blendIndex);
            drawFrameQuad();
        }
        channels.unbind();
    }
    // Done after the guards have given back the program, viewport and vertex array, so the
    // renderer draws the kept output with its own state.
    if (channels.usesPrevious()) drawOutput();
    // Set after drawing, so the next frame's iTimeDelta measures from this one.
    lastTime = t;
    ++framesDrawn;
}

void CResourceShader::drawOutput() {
    OrthoGuard flat(*renderer, 2, 2);
    ColorGuard savedColor(*renderer);
    renderer->setColor(1, 1, 1, alpha);
    BlendGuard blending(*renderer, blendEnabled, blendIndex);
    UnitZeroBinding unitZero;
    renderer->enableTexture();
    // The texture the shader wrote this frame.
    glBindTexture(GL_TEXTURE_2D, channels.lastOutput());
    renderer->beginShapeQuads();
    renderer->setTextureCoord(0, 0);
    renderer->addVertex(-1, -1, 0, 0);
    renderer->setTextureCoord(1, 0);
    renderer->addVertex(1, -1, 0, 0);
    renderer->setTextureCoord(1, 1);
    renderer->addVertex(1, 1, 0, 0);
    renderer->setTextureCoord(0, 1);
    renderer->addVertex(-1, 1, 0, 0);
    renderer->endShape();
    renderer->disableTexture();
}

void CResourceShader::setParam(std::string name, std::string value) {
    // The table's keywords come first, and "type" and "id" are dropped. Any other name becomes a
    // float uniform value, and text that is not a number gives 0 through atof.
    if (params().apply(*this, name, value) || name == "type" || name == "id") return;
    const float number = static_cast<float>(std::atof(value.c_str()));
    for (ParameterUniform& parameter : parameterUniforms) {
        if (parameter.name == name) {
            parameter.value = number;
            return;
        }
    }
    // A new name is added unresolved, so the next frame looks up its location.
    parameterUniforms.push_back({std::move(name), number, unresolved});
}

ResourceNeeds CResourceShader::needs() const {
    ResourceNeeds needed;
    needed.files.push_back({NeededFile::Kind::Text, "shader", sourcePath, "src", sourcePath});
    const char* keywords[ShaderChannels::count] = {"channel0", "channel1", "channel2", "channel3"};
    for (int i = 0; i < ShaderChannels::count; ++i) {
        const std::string& source = channels.sources[i];
        // Only picture channels name a file; "audio", "below" and "previous" need none.
        if (channelKind(source) != ChannelKind::Picture) continue;
        needed.files.push_back({NeededFile::Kind::Picture, "channel picture", source, keywords[i], source});
    }
    return needed;
}

std::string CResourceShader::getType() {
    return "CResourceShader";
}

const ParamTable& CResourceShader::params() const {
    using Self = CResourceShader;
    const auto load = ParamTiming::Load;
    const char* channel = "what the shader's iChannel samples: a picture file, \"audio\", \"below\" or \"previous\"";
    // Built once and shared by every instance.
    static const ParamTable table{
        blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
        {"src", ParamKind::File, "", {}, load, "the fragment shader file", setField<&Self::sourcePath>},
        {"channel0", ParamKind::Text, "", {}, load, channel, setChannel<0>},
        {"channel1", ParamKind::Text, "", {}, load, channel, setChannel<1>},
        {"channel2", ParamKind::Text, "", {}, load, channel, setChannel<2>},
        {"channel3", ParamKind::Text, "", {}, load, channel, setChannel<3>},
    };
    return table;
}
