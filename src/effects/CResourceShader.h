#pragma once
#include "CResource.h"
#include "ShaderChannels.h"
#include "ShaderProgram.h"

#include <string>
#include <vector>

// A fragment shader in Shadertoy's form drawn over the whole frame ("shader", script
// format 2): the song time, the bands, the beat and the effect's fade as uniforms, four
// channels (a picture, the sound texture, the frame below, its own last output), every other
// parameter as a `uniform float` of its name. A shader that does not build draws nothing.
class CResourceShader : public CResource {
public:
    // Shader files are text of a few kilobytes; more than this is no shader.
    static constexpr std::size_t largestSourceFile = 1 << 20;

    void play(float t) override;
    void init() override;
    void start() override;
    void deInit() override;
    ResourceNeeds needs() const override;
    std::string getType() override;
    // The type's own keywords through its table; any other name (but "type" and "id") is kept
    // as the value of the float uniform of that name.
    void setParam(std::string name, std::string value) override;
    const ParamTable& params() const override;

    std::string sourcePath;
    ShaderChannels channels;
    bool blendEnabled = false;
    unsigned blendIndex = 0;

private:
    // A parameter as a uniform: its location looked up when the program is new.
    struct ParameterUniform {
        std::string name;
        float value;
        int location;
    };
    static constexpr int unresolved = -2;

    // Builds the program from the file, or else from the last source of the same file that
    // built in this process; what went wrong is printed and kept in the demo's problems.
    void buildProgram();
    void report(const std::string& line);
    void locateUniforms();
    void setUniforms(float t);
    // Back to the first frame: no earlier output, no frames counted.
    void restart();
    // Draws the program's output kept in the feedback texture over the frame.
    void drawOutput();

    ShaderProgram program;
    unsigned emptyVertexArray = 0;
    std::vector<ParameterUniform> parameterUniforms;
    struct Locations {
        int resolution, time, timeDelta, frame, mouse, date, sampleRate, channels[ShaderChannels::count],
            channelResolution, bands, beat, bar, local, alpha, outputAlpha;
    } uniforms{};
    int framesDrawn = 0;
    float lastTime = 0;
};
