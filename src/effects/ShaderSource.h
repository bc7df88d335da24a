#pragma once
#include <string>
#include <vector>

// The shader file a demo maker writes is in Shadertoy's form: it defines
// `void mainImage(out vec4 fragColor, in vec2 fragCoord)`. What the driver compiles is that
// file between a prelude (the version and the uniforms every shader may read) and a main
// that calls mainImage. #line directives number the file's lines from 1 and the main's from
// `shaderMainFirstLine`, so the compiler's messages name the file's own lines. (Drivers do
// not all keep a source string number, so the lines alone tell the file from the rest.)

// Past the lines of the largest file a shader may be.
constexpr int shaderMainFirstLine = 10000000;

// The prelude's uniform declarations, one per line, as the reference lists them.
const std::string& shaderPreludeUniforms();

// The fragment shader the driver compiles for the file's text.
std::string fragmentShaderText(const std::string& fileText);

// The vertex shader: one quad over the whole frame from the vertex index, no attributes.
const std::string& vertexShaderText();

// One message of a compiler's log. Lines and columns count from 1; 0 when the message gives
// none. `inFile` is false for a message about the main or the link.
struct ShaderMessage {
    bool error = true;
    bool inFile = false;
    int line = 0;
    int column = 0;
    std::string text;
};

// The messages of a log as Mesa writes them ("1:12(5): error: ...", "error: ...") or as
// glslang does ("ERROR: 1:12: ...", "WARNING: 1:12:5: ..."); lines that are neither are
// kept as errors without a position. Summary lines ("1 compilation errors. ...") are dropped.
std::vector<ShaderMessage> parseShaderLog(const std::string& log);

// "data/tunnel.frag:12:5: error: text", or "data/tunnel.frag: error: text" without a position.
std::string shaderMessageLine(const std::string& path, const ShaderMessage& message);

// The names the file declares as `uniform float NAME` (comments skipped, several names in
// one declaration each counted), in the order written: the parameters it can receive.
std::vector<std::string> declaredFloatUniforms(const std::string& fileText);

// What a channel parameter ("channel0" ... "channel3") names.
enum class ChannelKind {
    None,      // empty: the channel samples black
    Picture,   // a picture file, repeating at its edges
    Audio,     // "audio": the 512 × 2 sound texture
    Below,     // "below": the frame as the lower layers drew it so far this frame
    Previous,  // "previous": this effect's own output of the last frame
};
ChannelKind channelKind(const std::string& value);
