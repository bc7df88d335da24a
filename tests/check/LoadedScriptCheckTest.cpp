/*
 * Runs the check of a script the player has already loaded, once per row of a table, and compares
 * every diagnostic line it reports in file order with that row's expected list. Each row writes
 * the checked demo with its own script parts, then the test adds a shader that declares "speed"
 * but does not compile, enters the folder, and calls checkLoadedScript with a LoadedDemo that
 * carries only the row's song length. Positions in the expected lines count from the script as
 * scriptText lays it out.
 */
#include "CheckedDemo.h"
#include "DemoFolder.h"
#include "ScriptCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script of a demo just loaded, the length of the song the load decoded, and every line
// the check then finds (no summary): what needs decoding is taken as loaded, not judged again.
struct LoadedScript {
    // Gives the test its name through CaseName, and is all that PrintTo shows of a row.
    const char* name;
    ScriptParts parts;
    // Copied into the LoadedDemo. The row that points the song at data/bad.tga sets 2, and its
    // warning speaks of a song ending at 2 s, so the length comes from here and not from the file.
    double songSeconds;
    std::vector<std::string> expected;
};

// Lets googletest name a failing row by its name alone.
void PrintTo(const LoadedScript& script, std::ostream* out) {
    *out << script.name;
}

const LoadedScript loadedScripts[] = {
    {"a clean script", {nullptr, nullptr, nullptr, nullptr, nullptr}, 4, {}},
    {"an effect of a misspelt resource id",
     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"bakc\" length=\"4\"/>"},
     4,
     {"data/script.xml:8:9: error: no resource has the id \"bakc\": the player drops this effect"}},
    {"the song is not decoded again: its length is the loaded one",
     {nullptr, "<param name=\"song\" value=\"data/bad.tga\"/>", nullptr, nullptr,
      "<effect resource=\"back\" start=\"3\" length=\"4\"/>"},
     2,
     {"data/script.xml:8:25: warning: the effect starts at 3 s, after the song ends at 2 s: it never plays"}},
    {"a song that does not open is still found",
     {nullptr, "<param name=\"song\" value=\"data/gone.wav\"/>", nullptr, nullptr, nullptr},
     0,
     {"data/script.xml:2:28: error: song \"data/gone.wav\" cannot be read (cannot be opened)"}},
    {"pictures are opened, not decoded",
     {nullptr, nullptr, nullptr,
      "<resource type=\"image\" id=\"back\" src=\"data/bad.tga\" blending=\"alpha\"/>"
      "<resource type=\"image\" id=\"gone\" src=\"data/gone.tga\" blending=\"alpha\"/>",
      nullptr},
     4,
     {"data/script.xml:5:104: warning: picture \"data/gone.tga\" cannot be read (cannot be opened)"}},
    {"a shader is not compiled again, but its uniforms are read",
     {nullptr, formatTwo, nullptr,
      "<resource type=\"shader\" id=\"s\" src=\"data/broken.frag\" speed=\"1\" zoom=\"2\" blending=\"alpha\"/>",
      "<effect resource=\"s\" length=\"4\"/>"},
     4,
     {"data/script.xml:5:65: warning: \"zoom\" is not declared in the shader \"data/broken.frag\": the player "
      "ignores it"}},
};

class LoadedScriptCheck : public testing::TestWithParam<LoadedScript> {};

TEST_P(LoadedScriptCheck, FindsExactlyTheExpectedLines) {
    const LoadedScript& script = GetParam();
    DemoFolder folder;
    writeCheckedDemo(folder, script.parts);
    // Declares "speed" and does not compile.
    folder.writeFile("data/broken.frag", "uniform float speed;\nvoid mainImage(out vec4 c, in vec2 p) { c = nope; }\n");

    // The script path below is relative, so it is read inside the demo folder entered here.
    DemoFolderEntered entered(folder);
    LoadedDemo loaded;
    loaded.songSeconds = script.songSeconds;
    const DiagnosticReport report = checkLoadedScript("data/script.xml", loaded);
    std::vector<std::string> found;
    // Puts the diagnostics in file order before turning them into text, so the comparison does not
    // depend on the order in which the check found them.
    for (const Diagnostic* each : report.inFileOrder()) found.push_back(report.plainLine(*each));
    EXPECT_EQ(found, script.expected) << scriptText(script.parts);
}

INSTANTIATE_TEST_SUITE_P(LoadedScripts, LoadedScriptCheck, testing::ValuesIn(loadedScripts), CaseName());

}  // namespace
