/*
 * Runs the whole check command on demos with shader resources and compares everything it prints,
 * hints and closing summary included, line by line with each row's expected output. Each row
 * writes the checked demo with its script parts, then the test writes one shader that compiles and
 * one that does not, enters the folder and runs the check with default options into a string
 * stream.
 */
#include "CheckCommand.h"
#include "CheckedDemo.h"
#include "DemoFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A shader that declares "speed" and draws; one whose line 3 uses a name it never declared.
const char* const goodShader =
    "uniform float speed;\n"
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    fragColor = vec4(speed * texture(iChannel0, fragCoord / iResolution.xy).rgb, 1.0);\n"
    "}\n";
const char* const brokenShader =
    "// line 1\n"
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    fragColor = vec4(undeclaredThing);\n"
    "}\n";

struct ShaderScript {
    const char* name;
    ScriptParts parts;
    // Every printed line in order, ending with the summary line whose counts use "error" for one
    // and "errors" otherwise.
    std::vector<std::string> expected;
};

void PrintTo(const ShaderScript& script, std::ostream* out) {
    *out << script.name;
}

// In the third row "zoom" is at column 53, after the 52 characters of "<resource type=\"shader\"
// id=\"s\" src=\"data/good.frag\" ". Each undeclared parameter gets a hint spelling out the
// uniform to declare, and a missing shader gets the closest existing file as its hint. The last
// row has no format 2 config, so "shader" is reported as an unknown type at column 11, and its
// empty effects part leaves the timeline empty.
const ShaderScript shaderScripts[] = {
    {"a shader that compiles, with its declared parameter and channels",
     {nullptr, formatTwo, nullptr,
      "<resource type=\"shader\" id=\"s\" src=\"data/good.frag\" channel0=\"data/pic.tga\" channel1=\"audio\" "
      "speed=\"2\" blending=\"alpha\"/>",
      "<effect resource=\"s\" length=\"4\"><param name=\"speed\" value=\"1\" modifier=\"base * 2\"/></effect>"},
     {"checked data/script.xml: 0 errors, 0 warnings, 0 notes"}},
    {"a shader that does not compile, at its own line",
     {nullptr, formatTwo, nullptr, "<resource type=\"shader\" id=\"s\" src=\"data/broken.frag\" blending=\"alpha\"/>",
      "<effect resource=\"s\" length=\"4\"/>"},
     {"data/broken.frag:3: error: 'undeclaredThing' : undeclared identifier",
      "checked data/script.xml: 1 error, 0 warnings, 0 notes"}},
    {"parameters the shader does not declare, a missing shader and a missing channel picture",
     {nullptr, formatTwo, nullptr,
      "<resource type=\"shader\" id=\"s\" src=\"data/good.frag\" zoom=\"2\" blending=\"alpha\"/>"
      "<resource type=\"shader\" id=\"t\" src=\"data/none.frag\" channel3=\"data/none.tga\" blending=\"alpha\"/>",
      "<effect resource=\"s\" length=\"4\"><param name=\"twist\" value=\"1\"/></effect>"},
     {"data/script.xml:5:53: warning: \"zoom\" is not declared in the shader \"data/good.frag\": the player ignores it",
      "  hint: declare it in the shader as \"uniform float zoom;\"",
      "data/script.xml:5:111: warning: shader \"data/none.frag\" cannot be read (cannot be opened)",
      "  hint: did you mean \"data/good.frag\"?",
      "data/script.xml:5:132: warning: channel picture \"data/none.tga\" cannot be read (cannot be opened)",
      "data/script.xml:8:40: warning: \"twist\" is not declared in the shader \"data/good.frag\": the player ignores "
      "it",
      "  hint: declare it in the shader as \"uniform float twist;\"",
      "checked data/script.xml: 0 errors, 4 warnings, 0 notes"}},
    {"in a format 1 script shader is an unknown type",
     {nullptr, nullptr, nullptr, "<resource type=\"shader\" id=\"s\" src=\"data/good.frag\"/>", ""},
     {"data/script.xml:5:11: warning: unknown resource type \"shader\": the player skips it",
      "checked data/script.xml: 0 errors, 1 warning, 0 notes"}},
};

class ShaderCheck : public testing::TestWithParam<ShaderScript> {};

TEST_P(ShaderCheck, PrintsExactlyTheExpectedLines) {
    const ShaderScript& script = GetParam();
    DemoFolder folder;
    writeCheckedDemo(folder, script.parts);
    // Written after writeCheckedDemo, so both shaders sit beside the demo's pictures and song.
    folder.writeFile("data/good.frag", goodShader);
    folder.writeFile("data/broken.frag", brokenShader);
    DemoFolderEntered entered(folder);
    std::ostringstream printed;
    runCheck(CheckOptions{}, printed, false);
    // Splits the printed text at line ends, so a missing or extra line shows up as a difference in
    // the vectors.
    EXPECT_EQ(linesOf(printed.str()), script.expected) << scriptText(script.parts);
}

// CaseName turns each row's name into a test name by making every character other than a letter or
// digit '_'.
INSTANTIATE_TEST_SUITE_P(ShaderScripts, ShaderCheck, testing::ValuesIn(shaderScripts), CaseName());

}  // namespace
