#pragma once
#include "DemoFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

// A script in five parts, each on lines of its own so the expected positions read plainly:
//   1 <script>
//   2 <config>CONFIG</config>
//   3 <globals><blendings>BLENDINGS</blendings></globals>
//   4 <resources>
//   5 RESOURCES
//   6 </resources>
//   7 <timeline>
//   8 EFFECTS
//   9 </timeline>
//  10 </script>
// A null part takes its default: a song, one blending mode "alpha", a colour plane "back"
// with it, and one effect playing "back" for 4 seconds. `whole` replaces everything.
struct ScriptParts {
    const char* whole;
    const char* config;
    const char* blendings;
    const char* resources;
    const char* effects;
};

inline std::string scriptText(const ScriptParts& parts) {
    if (parts.whole) return parts.whole;
    auto part = [](const char* given, const char* fallback) { return std::string(given ? given : fallback); };
    return "<script>\n<config>" + part(parts.config, "<param name=\"song\" value=\"data/song.wav\"/>") +
           "</config>\n<globals><blendings>" +
           part(parts.blendings, "<blending name=\"alpha\" src=\"SRC_ALPHA\" dst=\"ONE_MINUS_SRC_ALPHA\"/>") +
           "</blendings></globals>\n<resources>\n" +
           part(parts.resources, "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/>") +
           "\n</resources>\n<timeline>\n" + part(parts.effects, "<effect resource=\"back\" length=\"4\"/>") +
           "\n</timeline>\n</script>\n";
}

// A demo folder for the check: the script, a 4-second song (data/song.wav), an 8 x 8
// picture (data/pic.tga), a file that is no picture (data/bad.tga) and a height map of 16
// bytes (data/map.raw).
inline void writeCheckedDemo(const DemoFolder& folder, const ScriptParts& parts) {
    folder.writeSong("data/song.wav", 4.0);
    folder.writeTga("data/pic.tga", 8, 8, 200, 100, 50);
    folder.writeFile("data/bad.tga", "this is not a picture");
    folder.writeFile("data/map.raw", std::string(16, '\x40'));
    folder.writeScript(scriptText(parts));
}

// The config of a format 2 script with the demo's song.
inline const char* const formatTwo =
    "<param name=\"format\" value=\"2\"/><param name=\"song\" value=\"data/song.wav\"/>";

// The lines of a report, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The name of a table case's test: the case's `name`, every character a test name cannot
// hold made '_'.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    }
};
