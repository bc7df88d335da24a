/*
 * Runs the script checker against a table of small demo scripts, each seeded with one kind of
 * fault, and requires its printed report and exit status to match exactly. For every row, the test
 * writes the row's script parts into a demo folder and enters that folder. It then runs the check
 * with default options into a string stream, splits the output into lines and compares them with
 * the row's list, then compares the returned status. Rows share no state: each test builds its own
 * folder, and the table order only fixes the order of the instantiated tests. The expected lines
 * also fix the wording, positions, hints and final error, warning and note counts of every
 * message.
 */
#include "CheckCommand.h"
#include "CheckedDemo.h"
#include "DemoFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A small script with one kind of fault, every line the check prints for it (the
// summary included) and its exit status.
struct FaultyScript {
    // Label of the row. PrintTo below writes it whenever Google Test prints the parameter, so a
    // failure names the row by this sentence instead of dumping the struct as raw bytes.
    const char* name;
    ScriptParts parts;
    // Every line the check prints, in order, compared for exact equality. Diagnostics read
    // path:line:column: severity: text, though some carry no position at all, such as the missing
    // <script> element. Follow-up lines are indented two spaces and start with hint: or note:, and
    // the last line is the summary. The summary uses singular forms for a count of 1, as in "1
    // error, 0 warnings, 0 notes", so any message added or removed also changes that line.
    std::vector<std::string> expected;
    // Exit status runCheck must return. In every row it is 1 exactly when the summary counts at
    // least one error, and 0 otherwise, whatever the warnings and notes. For example, "an unknown
    // resource type" has 1 error and 1 warning and expects 1, while "values that are not numbers"
    // has 3 warnings and expects 0.
    int status;
};

// Google Test finds this overload through argument-dependent lookup because it sits in the same
// namespace as FaultyScript. It prints only the row's name, so a failing parameter shows as its
// label rather than as all parts and expected lines.
void PrintTo(const FaultyScript& script, std::ostream* out) {
    *out << script.name;
}

const FaultyScript faultyScripts[] = {
    {"a clean script",
     {nullptr, nullptr, nullptr, nullptr, nullptr},
     {
         "checked data/script.xml: 0 errors, 0 warnings, 0 notes",
     },
     0},
    {"XML that does not parse",
     {"<script>\n<config>\n</script>\n", nullptr, nullptr, nullptr, nullptr},
     {
         "data/script.xml:3:1: error: the XML does not parse: end tag missing or not matching the open element",
         "  note: <config> opened at 2:1",
         "  hint: the player cannot load the script",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"no script element",
     {"<demo/>\n", nullptr, nullptr, nullptr, nullptr},
     {
         "data/script.xml: error: the document has no <script> element",
         "  hint: the player stops loading without it",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"missing sections",
     {"<script>\n<globals/>\n</script>\n", nullptr, nullptr, nullptr, nullptr},
     {
         "data/script.xml:1:1: error: <script> has no <config>",
         "  hint: the player stops loading without it",
         "data/script.xml:1:1: error: <script> has no <resources>",
         "  hint: the player stops loading without it",
         "data/script.xml:1:1: error: <script> has no <timeline>",
         "  hint: the player stops loading without it",
         "checked data/script.xml: 3 errors, 0 warnings, 0 notes",
     },
     1},
    {"no song",
     {nullptr, "<param name=\"name\" value=\"x\"/>", nullptr, nullptr, nullptr},
     {
         "data/script.xml:2:1: error: <config> names no \"song\"",
         "  hint: the player stops loading without a song",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"a song that is not there",
     {nullptr, "<param name=\"song\" value=\"data/gone.ogg\"/>", nullptr, nullptr, nullptr},
     {
         "data/script.xml:2:28: error: song \"data/gone.ogg\" cannot be read (cannot be opened)",
         "  hint: the player stops loading without a song",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"a song that does not decode",
     {nullptr, "<param name=\"song\" value=\"data/bad.tga\"/>", nullptr, nullptr, nullptr},
     {
         "data/script.xml:2:28: error: song \"data/bad.tga\" cannot be decoded (Unknown file format)",
         "  hint: the player stops loading without a song",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"an effect naming a missing resource",
     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"bakc\" length=\"4\"/>"},
     {
         "data/script.xml:8:9: error: no resource has the id \"bakc\": the player drops this effect",
         "  hint: did you mean \"back\"?",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"a scene without its content",
     {nullptr, nullptr, nullptr,
      "<resource type=\"scenetgforest\" id=\"forest\"/><resource type=\"colorplane\" id=\"snwo\" blending=\"alpha\"/>",
      "<effect resource=\"forest\" length=\"4\"/>"},
     {
         "data/script.xml:5:11: error: scenetgforest \"forest\" plays the resource \"snow\", which is not declared",
         "  hint: did you mean \"snwo\"?",
         "checked data/script.xml: 1 error, 0 warnings, 0 notes",
     },
     1},
    {"an unknown resource type",
     {nullptr, nullptr, nullptr, "<resource type=\"colourplane\" id=\"back\"/>", nullptr},
     {
         "data/script.xml:5:11: warning: unknown resource type \"colourplane\": the player skips it",
         "  hint: did you mean \"colorplane\"?",
         "data/script.xml:8:9: error: no resource has the id \"back\": the player drops this effect",
         "  hint: the resource \"back\" has an unknown type, so the player skips it",
         "checked data/script.xml: 1 error, 1 warning, 0 notes",
     },
     1},
    {"a parameter name in the wrong case",
     {nullptr, nullptr, nullptr, "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\" R=\"0.5\"/>", nullptr},
     {
         "data/script.xml:5:56: warning: \"R\" is not a parameter of colorplane: the player ignores it",
         "  hint: did you mean \"r\"?",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"an effect parameter the type does not know",
     {nullptr, nullptr, nullptr, "<resource type=\"image\" id=\"pic\" src=\"data/pic.tga\" blending=\"alpha\"/>",
      "<effect resource=\"pic\" length=\"4\"><param name=\"spped_x\" value=\"3\"/></effect>"},
     {
         "data/script.xml:8:42: warning: \"spped_x\" is not a parameter of image: the player ignores it",
         "  hint: did you mean \"speed_x\"?",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"an unknown config name",
     {nullptr, "<param name=\"song\" value=\"data/song.wav\"/><param name=\"FulScreen\" value=\"yes\"/>", nullptr,
      nullptr, nullptr},
     {
         "data/script.xml:2:58: warning: unknown config parameter \"FulScreen\": the player ignores it",
         "  hint: did you mean \"fullscreen\"?",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"blend factors the renderer does not know",
     {nullptr, nullptr, "<blending name=\"alpha\" src=\"src_alpha\" dst=\"ONE_MINUS_SRC_ALHPA\"/>", nullptr, nullptr},
     {
         "data/script.xml:3:44: warning: \"src_alpha\" is not a blend factor: the player reads it as ZERO",
         "  hint: did you mean \"SRC_ALPHA\"?",
         "data/script.xml:3:60: warning: \"ONE_MINUS_SRC_ALHPA\" is not a blend factor: the player reads it as ZERO",
         "  hint: did you mean \"ONE_MINUS_SRC_ALPHA\"?",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"a blending mode that is not declared",
     {nullptr, nullptr,
      "<blending name=\"alpha\" src=\"SRC_ALPHA\" dst=\"ONE_MINUS_SRC_ALPHA\"/><blending name=\"add\" "
      "src=\"SRC_ALPHA\" dst=\"ONE\"/>",
      "<resource type=\"colorplane\" id=\"back\" blending=\"ADD\"/>", nullptr},
     {
         "data/script.xml:5:39: warning: blending \"ADD\" is not declared: the player uses the first mode, \"alpha\"",
         "  hint: did you mean \"add\"?",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"values that are not numbers",
     {nullptr, nullptr, nullptr,
      "<resource type=\"image\" id=\"pic\" src=\"data/pic.tga\" blending=\"alpha\" speed_x=\"12px\"/>",
      "<effect resource=\"pic\" start=\"abc\" length=\"4\" layer=\"1.5\"/>"},
     {
         "data/script.xml:5:69: warning: \"12px\" is not a number: \"speed_x\" reads 12",
         "data/script.xml:8:24: warning: \"abc\" is not a number: \"start\" reads 0",
         "data/script.xml:8:47: warning: \"1.5\" is not a whole number: \"layer\" reads 1",
         "checked data/script.xml: 0 errors, 3 warnings, 0 notes",
     },
     0},
    {"flags written otherwise than yes",
     {nullptr, "<param name=\"song\" value=\"data/song.wav\"/><param name=\"fullscreen\" value=\"true\"/>", nullptr,
      "<resource type=\"image\" id=\"back\" src=\"data/pic.tga\" blending=\"alpha\" stretch=\"Yes\"/>", nullptr},
     {
         "data/script.xml:2:76: warning: \"true\" is not \"yes\": the flag \"fullscreen\" is off",
         "  hint: only the exact text \"yes\" turns it on",
         "data/script.xml:5:70: warning: \"Yes\" is not \"yes\": the flag \"stretch\" is off",
         "  hint: only the exact text \"yes\" turns it on",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"modifiers the evaluator reads otherwise",
     {nullptr, nullptr, nullptr, nullptr,
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" value=\"1\" modifier=\" m#fft0\"/><param name=\"r\" "
      "value=\"1\" modifier=\"m#fft0 * 2\"/><param name=\"g\" value=\"1\" modifier=\"m#fft10\"/></effect>"},
     {
         "data/script.xml:8:62: warning: the modifier \" m#fft0\" starts with a blank: it evaluates to 0",
         "  hint: remove the leading blank",
         "data/script.xml:8:108: warning: only \"m#fft0\" of the modifier \"m#fft0 * 2\" is read: the text after the "
         "first blank is ignored",
         "  hint: a modifier is one band or one number",
         "data/script.xml:8:157: warning: \"m#fft10\" is not a band: the modifier evaluates to 0",
         "  hint: did you mean \"m#fft1\"?",
         "checked data/script.xml: 0 errors, 3 warnings, 0 notes",
     },
     0},
    {"a modifier with nothing to scale",
     {nullptr, nullptr, nullptr, nullptr,
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" modifier=\"m#fft0\"/></effect>"},
     {
         "data/script.xml:8:52: warning: the modifier of \"a\" has no value to scale: the player sets it to 0 every "
         "frame",
         "  hint: give the parameter a \"value\"",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"pictures that are missing or do not decode",
     {nullptr, nullptr, nullptr,
      "<resource type=\"image\" id=\"back\" src=\"data/gone.tga\" blending=\"alpha\"/><resource type=\"image\" "
      "id=\"bad\" src=\"data/bad.tga\" blending=\"alpha\"/><resource type=\"image\" id=\"none\" blending=\"alpha\"/>",
      nullptr},
     {
         "data/script.xml:5:34: warning: picture \"data/gone.tga\" cannot be read (cannot be opened)",
         "data/script.xml:5:104: warning: picture \"data/bad.tga\" cannot be decoded",
         "data/script.xml:5:141: warning: no picture is named: \"src\" is missing or empty",
         "checked data/script.xml: 0 errors, 3 warnings, 0 notes",
     },
     0},
    {"a flip-book frame that is missing",
     {nullptr, nullptr, nullptr,
      "<resource type=\"imagesequence\" id=\"back\" path=\"data/\" blending=\"alpha\"><param name=\"frame\" "
      "value=\"pic.tga\"/><param name=\"frame\" value=\"gone.tga\"/></resource>",
      nullptr},
     {
         "data/script.xml:5:129: warning: flip-book frame \"data/gone.tga\" cannot be read (cannot be opened)",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"height maps that are short or missing",
     {nullptr, nullptr, nullptr,
      "<resource type=\"objectterrain\" id=\"back\" src=\"data/map.raw\" num_points_x=\"8\" num_points_y=\"8\" "
      "blending=\"alpha\"/><resource type=\"objectterrain\" id=\"gone\" src=\"data/gone.raw\"/>",
      nullptr},
     {
         "data/script.xml:5:42: warning: height map \"data/map.raw\" holds 16 bytes, fewer than the 64 its size reads: "
         "the rest reads as 0",
         "data/script.xml:5:154: warning: height map \"data/gone.raw\" cannot be read (cannot be opened)",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"a snow flake picture that is missing",
     {nullptr, nullptr, nullptr,
      "<resource type=\"particlesystemsnow\" id=\"back\" src=\"data/gone.tga\" blending=\"alpha\"/>", nullptr},
     {
         "data/script.xml:5:47: warning: snow flake picture \"data/gone.tga\" cannot be read (cannot be opened)",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"fades longer than their effect",
     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"back\" length=\"2\" fadein=\"1.5\" fadeout=\"1.5\"/>"},
     {
         "data/script.xml:8:1: warning: the fades (1.5 s in, 1.5 s out) are longer than the effect (2 s)",
         "  hint: where they overlap, the fade-in wins",
         "data/script.xml:8:49: note: the fade-out ends at alpha 0.25, not 0",
         "  hint: the player's fade-out is the fade-out's start over the song time: 0.5 / 2 at the end",
         "checked data/script.xml: 0 errors, 1 warning, 1 note",
     },
     0},
    {"effects that never play",
     {nullptr, nullptr, nullptr, nullptr,
      "<effect resource=\"back\" start=\"5\" length=\"2\"/><effect resource=\"back\" start=\"1\" length=\"0\"/>"},
     {
         "data/script.xml:8:25: warning: the effect starts at 5 s, after the song ends at 4 s: it never plays",
         "data/script.xml:8:81: warning: the effect has no length (0 s): it never plays",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"a fade-in that starts above zero",
     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"back\" start=\"2\" length=\"2\" fadein=\"2\"/>"},
     {
         "data/script.xml:8:46: note: the fade-in starts at alpha 0.50, not 0",
         "  hint: the player's fade-in is the song time over the fade-in's end: 2 / 4 at the start",
         "checked data/script.xml: 0 errors, 0 warnings, 1 note",
     },
     0},
    {"an effect drawn with the loader's blending",
     {nullptr, nullptr, nullptr,
      "<resource type=\"colorplane\" id=\"plain\"/><resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/>",
      "<effect resource=\"plain\" length=\"4\"/><effect resource=\"back\" start=\"0\" length=\"4\"/><effect "
      "resource=\"plain\" start=\"1\" length=\"2\"/>"},
     {
         "data/script.xml:8:1: note: \"plain\" draws with the loader's additive blending (SRC_ALPHA, ONE): it has no "
         "\"blending\" and no effect sets one before it",
         "  hint: give the resource or the effect a \"blending\"",
         "checked data/script.xml: 0 errors, 0 warnings, 1 note",
     },
     0},
    {"a parameter only init reads, given in an effect",
     {nullptr, nullptr, nullptr, "<resource type=\"image\" id=\"pic\" src=\"data/pic.tga\" blending=\"alpha\"/>",
      "<effect resource=\"pic\" length=\"4\"><param name=\"src\" value=\"data/pic.tga\"/></effect>"},
     {
         "data/script.xml:8:42: warning: \"src\" is read only when the resource loads: given in an effect it changes "
         "nothing",
         "  hint: give it to the resource instead",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"repeated sections, ids and attributes the player does not read",
     {nullptr, "<param name=\"song\" value=\"data/song.wav\"/></config><config>",
      "<blending name=\"alpha\" source=\"SRC_ALPHA\" src=\"SRC_ALPHA\" dst=\"ONE\"/>",
      "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/><resource type=\"colorplane\" id=\"Back\" "
      "blending=\"alpha\"><param name=\"r\"/></resource>",
      "<effect resource=\"back\" lenght=\"4\"/>"},
     {
         "data/script.xml:2:60: warning: a second <config> is ignored: the player reads only the first",
         "data/script.xml:3:44: warning: \"source\" is not an attribute of a blending mode: the player ignores it",
         "  hint: a blending mode reads \"name\", \"src\" and \"dst\"",
         "data/script.xml:5:85: warning: id \"back\" is declared again: effects play the resource of line 5",
         "data/script.xml:5:112: warning: the parameter has no \"value\": the player skips it",
         "data/script.xml:8:25: warning: \"lenght\" is not an attribute of an effect: the player ignores it",
         "  hint: did you mean \"length\"?",
         "data/script.xml:8:25: note: \"lenght\" is not read as the length: the effect plays for 10000 s, to the end "
         "of any song",
         "  hint: write length=\"SECONDS\"",
         "checked data/script.xml: 0 errors, 5 warnings, 1 note",
     },
     0},
    {"a parameter given to a type that declares none",
     {nullptr, nullptr, nullptr,
      "<resource type=\"particlesystemsnow\" id=\"snow\"/><resource type=\"scenetgforest\" id=\"back\"><param "
      "name=\"colour\" value=\"red\"/></resource>",
      nullptr},
     {
         "data/script.xml:5:96: warning: \"colour\" is not a parameter of scenetgforest: the player ignores it",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"format 2: modifiers that do not parse, with the column of the fault",
     {nullptr, "<param name=\"format\" value=\"2\"/><param name=\"song\" value=\"data/song.wav\"/>", nullptr, nullptr,
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" value=\"1\" modifier=\"band0 *\"/><param name=\"r\" "
      "modifier=\"beat + 1\"/><param name=\"g\" modifier=\"band0 &lt; 0.5 ? fooo : 1\"/><param name=\"b\" value=\"1\" "
      "modifier=\"clamp(base * (1 + 4*band0), 0, 1)\"/></effect>"},
     {
         "data/script.xml:8:79: error: the modifier of \"a\" does not parse: Unexpected end of expression",
         "  hint: the player keeps the static value of \"a\"",
         "data/script.xml:8:108: error: the modifier of \"r\" does not parse: \"beat\" is no variable or function a "
         "modifier knows (\"beat\" needs a \"bpm\" in the config)",
         "  hint: the player keeps the static value of \"r\"",
         "data/script.xml:8:162: error: the modifier of \"g\" does not parse: \"fooo\" is no variable or function a "
         "modifier knows",
         "  hint: the player keeps the static value of \"g\"",
         "checked data/script.xml: 3 errors, 0 warnings, 0 notes",
     },
     1},
    {"format 2: tempo, smoothing and linear fades",
     {nullptr,
      "<param name=\"format\" value=\"2\"/><param name=\"bpm\" value=\"120\"/><param name=\"song\" "
      "value=\"data/song.wav\"/>",
      nullptr, nullptr,
      "<effect resource=\"back\" start=\"1\" length=\"2\" fadein=\"1.5\" fadeout=\"1\"><param name=\"a\" value=\"1\" "
      "modifier=\"fract(beat)\" smooth=\"0.1\"/><param name=\"r\" value=\"1\" smooth=\"soon\"/></effect>"},
     {
         "data/script.xml:8:1: warning: the fades (1.5 s in, 1 s out) are longer than the effect (2 s)",
         "  hint: where they overlap, the smaller ramp wins: it never reaches full opacity",
         "data/script.xml:8:160: warning: \"soon\" is not a number: \"smooth\" reads 0",
         "data/script.xml:8:160: warning: \"smooth\" on \"r\" without a modifier: nothing to smooth",
         "checked data/script.xml: 0 errors, 3 warnings, 0 notes",
     },
     0},
    {"format 2: smoothing the player cannot take",
     {nullptr, "<param name=\"format\" value=\"2\"/><param name=\"song\" value=\"data/song.wav\"/>", nullptr, nullptr,
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" value=\"1\" modifier=\"m#fft0\" smooth=\"-1\"/><param "
      "name=\"r\" value=\"1\" modifier=\"m#fft1\" smooth=\"1e100\"/></effect>"},
     {
         "data/script.xml:8:80: warning: \"smooth\" is negative: the player does not smooth \"a\"",
         "data/script.xml:8:137: warning: \"smooth\" is beyond a float's range: \"r\" holds its first frame's value "
         "for ever",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"format 2: tracks the player drops or reads otherwise, and a modifier naming one wrongly",
     {"<script>\n"
      "<config><param name=\"format\" value=\"2\"/><param name=\"song\" value=\"data/song.wav\"/></config>\n"
      "<globals><blendings><blending name=\"alpha\" src=\"SRC_ALPHA\" "
      "dst=\"ONE_MINUS_SRC_ALPHA\"/></blendings></globals>\n"
      "<resources><resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/></resources>\n"
      "<tracks>\n"
      "<track name=\"glow\"><key time=\"2\" value=\"0\"/><key time=\"1\" value=\"1\" interpolation=\"smoth\"/><key "
      "time=\"1\" value=\"2\"/></track>\n"
      "<track name=\"pulse\"><key beat=\"4\" value=\"1\"/><key value=\"1\"/><key time=\"3\"/><keys time=\"1\" "
      "value=\"1\"/></track>\n"
      "<track name=\"t\"><key time=\"0\" value=\"1\"/></track>\n"
      "<track name=\"2x\"/>\n"
      "<track/>\n"
      "<track name=\"glow\"><key time=\"0\" value=\"1\"/></track>\n"
      "</tracks>\n"
      "<timeline>\n"
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" value=\"1\" modifier=\"glwo * pulse\" "
      "release=\"0.2\"/><param name=\"r\" value=\"1\" attack=\"x\"/></effect>\n"
      "</timeline>\n"
      "</script>\n",
      nullptr, nullptr, nullptr, nullptr},
     {
         "data/script.xml:6:45: warning: this key is earlier than a key above it: the player plays the keys in time "
         "order",
         "data/script.xml:6:69: warning: unknown interpolation \"smoth\": the player moves on linearly",
         "  hint: one of step, linear, smooth, ramp",
         "data/script.xml:6:92: error: this key is at the same time as one before it: the player holds only the later "
         "one",
         "  hint: give each key a time of its own",
         "data/script.xml:7:1: warning: the track \"pulse\" has no keys: it is 0 throughout",
         "data/script.xml:7:26: error: a key at a \"beat\" needs a \"bpm\" in the config: the player drops it",
         "data/script.xml:7:46: error: the key has no \"time\", \"beat\" or \"bar\": the player drops it",
         "data/script.xml:7:62: error: the key has no \"value\": the player drops it",
         "data/script.xml:7:77: warning: <keys> in a track: the player ignores it",
         "  hint: a track holds <key> elements",
         "data/script.xml:8:8: error: \"t\" is a variable or function of every modifier: the player drops this track",
         "  hint: give the track a name of its own",
         "data/script.xml:9:8: error: \"2x\" is not a name a modifier can read: the player drops this track",
         "  hint: a letter or '_' first, then letters, digits and '_'",
         "data/script.xml:10:1: error: the track has no \"name\": the player drops it",
         "data/script.xml:11:8: error: a track called \"glow\" comes before: the player drops this one",
         "data/script.xml:14:72: error: the modifier of \"a\" does not parse: \"glwo\" is no variable or function a "
         "modifier knows",
         "  hint: did you mean \"glow\"?",
         "data/script.xml:14:127: warning: \"x\" is not a number: \"attack\" reads 0",
         "data/script.xml:14:127: warning: \"attack\" on \"r\" without a modifier: nothing to smooth",
         "checked data/script.xml: 9 errors, 6 warnings, 0 notes",
     },
     1},
    {"tracks in a format 1 script",
     {nullptr, nullptr, nullptr,
      "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/>\n</resources><tracks><track "
      "name=\"glow\"/></tracks><resources>",
      nullptr},
     {
         "data/script.xml:6:13: warning: <tracks> in a format 1 script: the player ignores it",
         "  hint: tracks need <param name=\"format\" value=\"2\"/> in the config",
         "data/script.xml:6:50: warning: a second <resources> is ignored: the player reads only the first",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
    {"a second <blendings> and <tracks>, which the player never reads",
     {nullptr, nullptr,
      "<blending name=\"alpha\" src=\"SRC_ALPHA\" dst=\"ONE\"/></blendings><blendings><blending name=\"later\" "
      "src=\"BAD\"/>",
      "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/>\n</resources><tracks/><tracks/><resources>",
      nullptr},
     {
         "data/script.xml:3:83: warning: a second <blendings> is ignored: the player reads only the first",
         "data/script.xml:6:13: warning: <tracks> in a format 1 script: the player ignores it",
         "  hint: tracks need <param name=\"format\" value=\"2\"/> in the config",
         "data/script.xml:6:22: warning: a second <tracks> is ignored: the player reads only the first",
         "data/script.xml:6:31: warning: a second <resources> is ignored: the player reads only the first",
         "checked data/script.xml: 0 errors, 4 warnings, 0 notes",
     },
     0},
    {"format and tempo values the player does not take",
     {nullptr,
      "<param name=\"format\" value=\"3\"/><param name=\"bpm\" value=\"-60\"/><param name=\"song\" "
      "value=\"data/song.wav\"/>",
      nullptr, nullptr,
      "<effect resource=\"back\" length=\"4\"><param name=\"a\" value=\"1\" modifier=\"m#fft0\" "
      "smooth=\"1\"/></effect>"},
     {
         "data/script.xml:2:30: warning: unknown format \"3\": the player plays the script as format 1",
         "  hint: this player knows formats 1 and 2",
         "data/script.xml:2:59: warning: bpm \"-60\" is not positive: modifiers have no beat and bar",
         "data/script.xml:8:80: warning: \"smooth\" is not an attribute of an effect parameter: the player ignores it",
         "  hint: an effect parameter reads \"name\", \"value\" and \"modifier\"",
         "checked data/script.xml: 0 errors, 3 warnings, 0 notes",
     },
     0},
    {"a white noise drawn while the mode in force adds light",
     {nullptr, nullptr,
      "<blending name=\"alpha\" src=\"SRC_ALPHA\" dst=\"ONE_MINUS_SRC_ALPHA\"/><blending name=\"add\" "
      "src=\"SRC_ALPHA\" dst=\"ONE\"/>",
      "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\"/><resource type=\"colorplane\" id=\"flash\" "
      "blending=\"add\"/><resource type=\"psychowhitenoise\" id=\"noise\" blending=\"alpha\"/>",
      "<effect resource=\"flash\" length=\"2\" layer=\"1\"/><effect resource=\"noise\" length=\"2\" "
      "layer=\"2\"/><effect resource=\"back\" start=\"2\" length=\"2\" layer=\"1\"/><effect resource=\"noise\" "
      "start=\"2\" length=\"2\" layer=\"2\"/>"},
     {
         "data/script.xml:8:48: note: \"noise\" draws its static at 0 s in the mode in force, \"add\" (SRC_ALPHA, "
         "ONE), which keeps the picture beneath: its tiles show the frame's lower-left corner through the static",
         "  hint: its own \"blending\" is set after the copy, for the tiles only: let an effect drawn before it set a "
         "mode that covers (dst ZERO or ONE_MINUS_SRC_ALPHA)",
         "checked data/script.xml: 0 errors, 0 warnings, 1 note",
     },
     0},
    {"a white noise first in the demo, and one after a scene's content set a mode",
     {nullptr, nullptr, nullptr,
      "<resource type=\"particlesystemsnow\" id=\"snow\" src=\"data/pic.tga\" blending=\"alpha\"/><resource "
      "type=\"scenetgforest\" id=\"forest\"/><resource type=\"psychowhitenoise\" id=\"noise\" blending=\"alpha\"/>",
      "<effect resource=\"noise\" length=\"1\"/><effect resource=\"forest\" start=\"2\" length=\"2\" "
      "layer=\"1\"/><effect resource=\"noise\" start=\"2\" length=\"2\" layer=\"2\"/>"},
     {
         "data/script.xml:8:1: note: \"noise\" draws its static at 0 s in the mode in force, the loader's additive "
         "mode (SRC_ALPHA, ONE), which keeps the picture beneath: its tiles show the frame's lower-left corner through "
         "the static",
         "  hint: its own \"blending\" is set after the copy, for the tiles only: let an effect drawn before it set a "
         "mode that covers (dst ZERO or ONE_MINUS_SRC_ALPHA)",
         "checked data/script.xml: 0 errors, 0 warnings, 1 note",
     },
     0},
    {"fades on a scene",
     {nullptr, nullptr, nullptr,
      "<resource type=\"particlesystemsnow\" id=\"snow\" src=\"data/pic.tga\" blending=\"alpha\"/><resource "
      "type=\"scenetgforest\" id=\"forest\"/>",
      "<effect resource=\"forest\" start=\"1\" length=\"3\" fadein=\"1\" fadeout=\"1\"/>"},
     {
         "data/script.xml:8:48: note: the fades of \"forest\" do not reach what it shows: the scenetgforest plays "
         "\"snow\", which draws with its own opacity",
         "  hint: to fade the scene, fade a colour plane drawn over it",
         "checked data/script.xml: 0 errors, 0 warnings, 1 note",
     },
     0},
    {"a threshold the song never reaches",
     {nullptr, nullptr, nullptr,
      "<resource type=\"objectterrain\" id=\"obj_greetings\" src=\"data/map.raw\" num_points_x=\"4\" "
      "num_points_y=\"4\" blending=\"alpha\"/><resource type=\"scenetubegreetings\" id=\"greetings\"/>",
      "<effect resource=\"greetings\" length=\"2\"><param name=\"bass\" value=\"1\" "
      "modifier=\"m#fft0\"/></effect><effect resource=\"greetings\" start=\"2\" length=\"2\"><param name=\"bass\" "
      "value=\"1000\" modifier=\"m#fft0\"/></effect>"},
     {
         "data/script.xml:8:70: warning: \"bass\" reaches at most 0.0287964 from 0 s to 2 s: the song never lifts it "
         "past 0.65, so the map never jumps 5 rows",
         "  hint: a \"value\" above 22.5723 lifts it past 0.65 on the loudest frame",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"format 2: a threshold the song never reaches",
     {nullptr, "<param name=\"format\" value=\"2\"/><param name=\"song\" value=\"data/song.wav\"/>", nullptr,
      "<resource type=\"objectterrain\" id=\"obj_greetings\" src=\"data/map.raw\" num_points_x=\"4\" "
      "num_points_y=\"4\" blending=\"alpha\"/><resource type=\"scenetubegreetings\" id=\"greetings\"/>",
      "<effect resource=\"greetings\" length=\"2\"><param name=\"bass\" value=\"0.5\" modifier=\"base + "
      "band0\"/></effect><effect resource=\"greetings\" start=\"2\" length=\"2\"><param name=\"bass\" value=\"0.5\" "
      "modifier=\"base + 100 * band0\"/></effect>"},
     {
         "data/script.xml:8:72: warning: \"bass\" reaches at most 0.528796 from 0 s to 2 s: the song never lifts it "
         "past 0.65, so the map never jumps 5 rows",
         "  hint: scale the modifier up: the scenetubegreetings compares \"bass\" with 0.65 on every frame",
         "checked data/script.xml: 0 errors, 1 warning, 0 notes",
     },
     0},
    {"a length given as a parameter",
     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"back\"><param name=\"length\" value=\"4\"/></effect>"},
     {
         "data/script.xml:8:32: warning: \"length\" is not a parameter of colorplane: the player ignores it",
         "data/script.xml:8:32: note: \"length\" is not read as the length: the effect plays for 10000 s, to the end "
         "of any song",
         "  hint: the length is an attribute of the effect: length=\"SECONDS\"",
         "checked data/script.xml: 0 errors, 1 warning, 1 note",
     },
     0},
    {"pictures and height maps named with a slip",
     {nullptr, nullptr, nullptr,
      "<resource type=\"image\" id=\"back\" src=\"data/pci.tga\" blending=\"alpha\"/><resource type=\"objectterrain\" "
      "id=\"map\" src=\"data/Map.raw\" num_points_x=\"4\" num_points_y=\"4\" blending=\"alpha\"/>",
      nullptr},
     {
         "data/script.xml:5:34: warning: picture \"data/pci.tga\" cannot be read (cannot be opened)",
         "  hint: did you mean \"data/pic.tga\"?",
         "data/script.xml:5:111: warning: height map \"data/Map.raw\" cannot be read (cannot be opened)",
         "  hint: did you mean \"data/map.raw\"?",
         "checked data/script.xml: 0 errors, 2 warnings, 0 notes",
     },
     0},
};

// Empty fixture. All per-case state is built inside the test body, so each row starts from its own
// DemoFolder and output stream rather than from anything a SetUp would share.
class CheckRules : public testing::TestWithParam<FaultyScript> {};

// One test body serves every row. It writes the row's demo, runs the check inside it, and compares
// the whole printed report and the status, so a row fails on any extra, missing, reworded or
// reordered line. Rows encode derived numbers: the height map row gives num_points_x and
// num_points_y of 8, so the map should hold 8 × 8 = 64 bytes and the 16-byte data/map.raw is
// short. The threshold rows use 4 × 4 = 16, which that file fills, so they get no such warning.
TEST_P(CheckRules, PrintsExactlyTheExpectedLines) {
    // Bound by const reference to what GetParam returns, so the row's parts and expected lines are
    // read in place rather than copied into the test.
    const FaultyScript& script = GetParam();
    // Folder object local to this test, so every row writes into a folder object of its own. It is
    // declared before entered below, so C++ destroys entered first and the folder outlives it.
    DemoFolder folder;
    writeCheckedDemo(folder, script.parts);

    // The check is given no script path, and every expected line names data/script.xml relative to
    // the demo, so it runs with the folder entered. This object lives until the end of the test
    // body, which covers the runCheck call below.
    DemoFolderEntered entered(folder);
    // Collects the report in memory rather than on a console, so the whole text can be split into
    // lines and compared once the check has returned.
    std::ostringstream printed;
    // Default options, the string stream as output and false as the last argument; the returned
    // value is the exit status checked below. In the threshold rows, m#fft0 reaches at most
    // 0.0287964 from 0 s to 2 s. So "bass" with value 1 stays at 0.0287964, while value 1000 gives
    // about 28.8, past 0.65, so only the first effect is reported. The hint's 22.5723 is 0.65 /
    // 0.0287964. In the format 2 row, base 0.5 plus that peak gives 0.528796.
    const int status = runCheck(CheckOptions{}, printed, false);
    // linesOf turns the printed text into lines, so the report is compared line by line with the
    // row's list. Google Test evaluates the streamed scriptText only when this expectation fails,
    // and then shows the script the row wrote. For "fades longer than their effect", length 2 with
    // fadein and fadeout of 1.5 gives 3 s of fades, more than 2 s. The fade-out starts at 2 - 1.5
    // = 0.5 s, so at the end it reads 0.5 / 2 = 0.25, the alpha in the note.
    EXPECT_EQ(linesOf(printed.str()), script.expected) << scriptText(script.parts);
    // A separate expectation, so a wrong status is reported even when the lines already differ. In
    // the fade-in row, start 2 with fadein 2 ends the fade-in at 4 s, so at its start it reads 2 /
    // 4 = 0.50. That message is a note, so the summary shows 0 errors and the status stays 0.
    EXPECT_EQ(status, script.status);
}

// Instantiates one test per row of faultyScripts, in table order, under the prefix FaultyScripts.
// CaseName() produces the name each instantiated test reports. Google Test rejects duplicate names
// within one instantiation, so CaseName() has to give each row a distinct name, and a new row must
// keep that true.
INSTANTIATE_TEST_SUITE_P(FaultyScripts, CheckRules, testing::ValuesIn(faultyScripts), CaseName());

}  // namespace
