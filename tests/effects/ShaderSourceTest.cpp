/*
 * Checks the text helpers behind the shader resource, which need no rendering: turning a driver's
 * compile log into messages that point into the shader file, wrapping a file into the full
 * fragment source, finding the float uniforms a file declares as its parameters, and mapping a
 * channel's text to its kind. Each test feeds literal text and compares strings or enum values.
 */
#include "ShaderSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One driver log paired with the single line a person should see, with the file name put in front.
struct LogCase {
    const char* log;
    const char* shown;  // the line a person reads for the first message
};

TEST(ShaderSource, DriverMessagesNameTheFilesOwnLines) {
    const LogCase cases[] = {
        // Mesa, in the file (source string 1) and outside it.
        {"1:12(5): error: `speed' undeclared\n", "data/tunnel.frag:12:5: error: `speed' undeclared"},
        {"1:3(1): warning: unused variable\n", "data/tunnel.frag:3:1: warning: unused variable"},
        {"0:10000002(2): error: no function with name 'mainImage'\n",
         "data/tunnel.frag: error: no function with name 'mainImage'"},
        {"error: linking failed\n", "data/tunnel.frag: error: linking failed"},
        // glslang, with and without a column.
        {"ERROR: 1:7: 'x' : undeclared identifier \nERROR: 1 compilation errors.  No code generated.\n",
         "data/tunnel.frag:7: error: 'x' : undeclared identifier"},
        {"WARNING: 1:2:9: 'precision' : ignored\n", "data/tunnel.frag:2:9: warning: 'precision' : ignored"},
        {"something the driver says\n", "data/tunnel.frag: error: something the driver says"},
    };
    for (const LogCase& c : cases) {
        const std::vector<ShaderMessage> messages = parseShaderLog(c.log);
        // Exactly one message is required, so glslang's trailing "1 compilation errors" summary
        // must yield nothing.
        ASSERT_EQ(messages.size(), 1u) << c.log;
        EXPECT_EQ(shaderMessageLine("data/tunnel.frag", messages[0]), c.shown) << c.log;
    }
    // Blank and whitespace-only lines produce no message at all.
    EXPECT_TRUE(parseShaderLog("\n  \n").empty());
}

TEST(ShaderSource, TheFileStartsAtLineOneAndTheMainFarPastIt) {
    const std::string text = fragmentShaderText("void mainImage(out vec4 c, in vec2 p) { c = vec4(1.0); }");
    // rfind from position 0 can only match at the start, so this checks that the text begins with
    // the version line.
    EXPECT_EQ(text.rfind("#version 330\n", 0), 0u);
    EXPECT_NE(text.find("#line 1\nvoid mainImage"), std::string::npos);
    EXPECT_NE(text.find(shaderPreludeUniforms()), std::string::npos);
    // A file without a last line end still ends before the main.
    EXPECT_NE(text.find("c = vec4(1.0); }\n#line 10000000\nvoid main()"), std::string::npos);
}

TEST(ShaderSource, DeclaredFloatUniformsAreTheParametersAShaderTakes) {
    const std::string file =
        "uniform float speed;\n"
        "uniform highp float zoom, twist ;\n"
        "// uniform float commented;\n"
        "/* uniform float blocked;\n uniform float alsoBlocked; */\n"
        "uniform vec2 notAFloat;\n"
        "uniform  float\n  spread;\n"
        "float uniformity;\n";
    // Comments of both kinds are skipped, vec2 is left out, a precision word and a comma list are
    // handled, line breaks may split a declaration, and "uniformity" is not taken for the keyword;
    // names keep their declaration order.
    EXPECT_EQ(declaredFloatUniforms(file), (std::vector<std::string>{"speed", "zoom", "twist", "spread"}));
    EXPECT_TRUE(declaredFloatUniforms("").empty());
}

TEST(ShaderSource, ChannelTextsNameTheirKind) {
    const std::pair<const char*, ChannelKind> cases[] = {
        {"", ChannelKind::None},
        {"audio", ChannelKind::Audio},
        {"below", ChannelKind::Below},
        {"previous", ChannelKind::Previous},
        {"data/rock.png", ChannelKind::Picture},
        // Keywords match exactly; anything else is a file name.
        {"Audio", ChannelKind::Picture},
    };
    // The match is case-sensitive, so "Audio" falls through to a picture file name.
    for (const auto& [text, kind] : cases) EXPECT_EQ(channelKind(text), kind) << text;
}

}  // namespace
