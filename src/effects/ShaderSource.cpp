/*
 * Builds the GLSL the driver compiles from a shader file and reads the driver's log back into
 * messages placed on the file's own lines. The #line directives in fragmentShaderText set the
 * numbering parseShaderLog relies on: a line from 1 below shaderMainFirstLine is the file's,
 * anything else is the wrapper's. It also lists the float uniforms a file declares and tells what
 * a channel parameter names.
 */
#include "ShaderSource.h"

#include <cstdlib>
#include <regex>
#include <sstream>

const std::string& shaderPreludeUniforms() {
    // Built on the first call; every caller shares the same string.
    static const std::string uniforms =
        "uniform vec3 iResolution;\n"
        "uniform float iTime;\n"
        "uniform float iTimeDelta;\n"
        "uniform int iFrame;\n"
        "uniform vec4 iMouse;\n"
        "uniform vec4 iDate;\n"
        "uniform float iSampleRate;\n"
        "uniform sampler2D iChannel0;\n"
        "uniform sampler2D iChannel1;\n"
        "uniform sampler2D iChannel2;\n"
        "uniform sampler2D iChannel3;\n"
        "uniform vec3 iChannelResolution[4];\n"
        "uniform float qvBands[10];\n"
        "uniform float qvBeat;\n"
        "uniform float qvBar;\n"
        "uniform float qvLocal;\n"
        "uniform float qvAlpha;\n";
    return uniforms;
}

std::string fragmentShaderText(const std::string& fileText) {
    std::string text = "#version 330\n";
    text += shaderPreludeUniforms();
    // The alpha the output is written with: the fade alpha over the frame, 1 into the
    // feedback texture (whose picture is faded when drawn over the frame).
    text += "uniform float qvOutputAlpha;\n";
    text += "out vec4 qvFragColour;\n";
    // The file's first line is numbered 1, whatever prelude lines come before it.
    text += "#line 1\n";
    text += fileText;
    // A file without a last line end must not run into the directive.
    text += "\n#line " + std::to_string(shaderMainFirstLine) + "\n";
    text +=
        "void main() {\n"
        "    vec4 colour = vec4(0.0, 0.0, 0.0, 1.0);\n"
        "    mainImage(colour, gl_FragCoord.xy);\n"
        "    qvFragColour = vec4(colour.rgb, colour.a * qvOutputAlpha);\n"
        "}\n";
    return text;
}

const std::string& vertexShaderText() {
    static const std::string text =
        "#version 330\n"
        "void main() {\n"
        "    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));\n"
        "    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
        "}\n";
    return text;
}

namespace {

// Mesa: "1:12(5): error: text"; glslang: "ERROR: 1:12: text" or "ERROR: 1:12:5: text".
const std::regex mesaMessage(R"(^\s*(\d+):(\d+)\((\d+)\):\s*(error|warning)\s*:\s*(.*)$)");
// The column group is optional: "ERROR: 1:12: text" leaves it empty and the column becomes 0.
const std::regex glslangMessage(R"(^\s*(ERROR|WARNING):\s*(\d+):(\d+)(?::(\d+))?:\s*(.*)$)");
const std::regex plainMessage(R"(^\s*(error|warning|ERROR|WARNING)\s*:\s*(.*)$)");
// Error counts carry neither position nor message and are dropped.
const std::regex summaryLine(R"(^\s*(ERROR:\s*)?\d+ compilation errors\..*$)");

bool isError(const std::string& severity) {
    return severity == "error" || severity == "ERROR";
}

ShaderMessage positioned(bool error, const std::string& line, const std::string& column, const std::string& text) {
    ShaderMessage message;
    message.error = error;
    const int lineNumber = std::atoi(line.c_str());
    message.inFile = lineNumber > 0 && lineNumber < shaderMainFirstLine;
    if (message.inFile) {
        message.line = std::atoi(line.c_str());
        message.column = column.empty() ? 0 : std::atoi(column.c_str());
    }
    message.text = text;
    return message;
}

}  // namespace

std::vector<ShaderMessage> parseShaderLog(const std::string& log) {
    std::vector<ShaderMessage> messages;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.find_first_not_of(" \t") == std::string::npos) continue;
        std::smatch found;
        // Order matters: plainMessage would also match "ERROR: 1:12: text" and "ERROR: 1
        // compilation errors.", so the positioned forms and the summary are tried before it.
        if (std::regex_match(line, found, mesaMessage)) {
            // Group 1, the source string number, is ignored; group 2 is the line and group 3 the
            // column.
            messages.push_back(positioned(isError(found[4]), found[2], found[3], found[5]));
        } else if (std::regex_match(line, found, glslangMessage)) {
            messages.push_back(positioned(isError(found[1]), found[3], found[4], found[5]));
        } else if (std::regex_match(line, summaryLine)) {
            continue;
        } else if (std::regex_match(line, found, plainMessage)) {
            messages.push_back({isError(found[1]), false, 0, 0, found[2]});
        } else {
            // find_first_not_of finds a character here because lines of only blanks were skipped
            // above.
            messages.push_back({true, false, 0, 0, line.substr(line.find_first_not_of(" \t"))});
        }
    }
    return messages;
}

std::string shaderMessageLine(const std::string& path, const ShaderMessage& message) {
    std::string line = path;
    // A position is written only for a message in the file, and a column only when one was given.
    if (message.inFile && message.line > 0) {
        line += ":" + std::to_string(message.line);
        if (message.column > 0) line += ":" + std::to_string(message.column);
    }
    return line + (message.error ? ": error: " : ": warning: ") + message.text;
}

namespace {

// The text with comments blanked out, line ends kept.
std::string withoutComments(const std::string& text) {
    std::string kept = text;
    size_t at = 0;
    while (at < kept.size()) {
        // Blanking with spaces instead of deleting keeps every offset and line number of the text.
        if (kept.compare(at, 2, "//") == 0) {
            while (at < kept.size() && kept[at] != '\n') kept[at++] = ' ';
        } else if (kept.compare(at, 2, "/*") == 0) {
            const size_t close = kept.find("*/", at + 2);
            // An unclosed block comment blanks everything to the end of the text.
            const size_t end = close == std::string::npos ? kept.size() : close + 2;
            for (; at < end; ++at) {
                if (kept[at] != '\n') kept[at] = ' ';
            }
        } else {
            ++at;
        }
    }
    return kept;
}

}  // namespace

std::vector<std::string> declaredFloatUniforms(const std::string& fileText) {
    static const std::regex declaration(
        R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?float\s+([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s*;)");
    static const std::regex name(R"([A-Za-z_]\w*)");
    std::vector<std::string> names;
    const std::string text = withoutComments(fileText);
    for (auto found = std::sregex_iterator(text.begin(), text.end(), declaration); found != std::sregex_iterator();
         ++found) {
        const std::string list = (*found)[1];
        // Each name in the captured list is taken in turn: "a, b ,c" gives a, b and c.
        for (auto each = std::sregex_iterator(list.begin(), list.end(), name); each != std::sregex_iterator(); ++each) {
            names.push_back(each->str());
        }
    }
    return names;
}

ChannelKind channelKind(const std::string& value) {
    if (value.empty()) return ChannelKind::None;
    if (value == "audio") return ChannelKind::Audio;
    if (value == "below") return ChannelKind::Below;
    if (value == "previous") return ChannelKind::Previous;
    // Any other non-empty text is a picture path, so a keyword in other case, such as "Audio", is
    // taken as a file name.
    return ChannelKind::Picture;
}
