/*
 * Tests the script editor end to end on real files. planFor turns each EditStep into a
 * ScriptHistory::Plan that calls the matching plan function on the current text.
 * ScriptHistory::apply writes the planned change to a file in a ScratchDir, and undo and redo step
 * through the applied changes. Table cases give a starting text, steps and the exact expected
 * bytes, then undo every remaining change to get the starting text back. Refused steps must leave
 * the file untouched with an exact problem message, and other tests check what a plan reports, a
 * save from elsewhere and a symlinked script.
 */
#include "ScratchDir.h"
#include "ScriptHistory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One step a person takes in the editor.
struct EditStep {
    // Undo and Redo are never planned: the test body handles them itself. planFor sends every kind
    // it does not name, ParamValue included, to planParamValue.
    enum Kind {
        ResourceValue,
        EffectParam,
        EffectAttribute,
        ParamValue,
        Key,
        KeyMove,
        Unkey,
        TrackParam,
        Undo,
        Redo,
    };
    // Only the fields a kind's plan function reads matter; the helpers below leave the rest at
    // their defaults.
    Kind kind;
    EffectRef effect = {};
    std::string name = {};
    std::string value = {};
    KeyPlace key = {};
    // Key: the interpolation; KeyMove: the new time.
    std::string interpolation = {};
    double to = 0;
};

// what labels the case in test names. before is written to the file first, steps run in order, and
// after is the whole expected file text.
struct EditCase {
    const char* what;
    std::string before;
    std::vector<EditStep> steps;
    std::string after;
};

// The step is captured by value, so the Plan stays valid after the loop's step goes out of scope.
// ScriptHistory calls it with the file's current text, and it fills edit or problem. For
// ResourceValue the resource id travels in effect.resourceId.
ScriptHistory::Plan planFor(const EditStep& step) {
    return [step](const std::string& text, ScriptValueEdit& edit, std::string& problem) {
        switch (step.kind) {
        case EditStep::ResourceValue:
            return planResourceValue(text, step.effect.resourceId, step.name, step.value, edit, problem);
        case EditStep::EffectParam: return planEffectParam(text, step.effect, step.name, step.value, edit, problem);
        case EditStep::EffectAttribute:
            return planEffectAttribute(text, step.effect, step.name, step.value, edit, problem);
        case EditStep::Key: return planTrackKey(text, step.key, step.value, step.interpolation, edit, problem);
        case EditStep::KeyMove: return planTrackKeyMove(text, step.key, step.to, step.value, edit, problem);
        case EditStep::Unkey: return planTrackKeyRemoval(text, step.key, edit, problem);
        case EditStep::TrackParam:
            return planTrackedParam(text, step.effect, step.name, step.key, step.value, edit, problem);
        default: return planParamValue(text, step.effect, step.name, step.value, edit, problem);
        }
    };
}

EditStep resourceValue(const std::string& id, const std::string& name, const std::string& value) {
    // A resource is named through an EffectRef with index 0; planFor reads only its id.
    return {EditStep::ResourceValue, {id, 0}, name, value};
}
EditStep effectParam(EffectRef effect, const std::string& name, const std::string& value) {
    return {EditStep::EffectParam, effect, name, value};
}
EditStep effectAttribute(EffectRef effect, const std::string& name, const std::string& value) {
    return {EditStep::EffectAttribute, effect, name, value};
}
EditStep paramValue(EffectRef effect, const std::string& name, const std::string& value) {
    return {EditStep::ParamValue, effect, name, value};
}
// Keys at 120 beats per minute: a beat is half a second.
EditStep key(const std::string& track, double seconds, const std::string& value,
             const std::string& interpolation = "") {
    // An empty interpolation puts no interpolation attribute on a new key, as the key cases
    // expect.
    return {EditStep::Key, {}, "", value, {track, seconds, 0.5}, interpolation};
}
EditStep keyMove(const std::string& track, double seconds, double to, const std::string& value) {
    // KeyMove carries the key's current time in key and the new time in to; the cases expect value
    // to be written on the moved key.
    return {EditStep::KeyMove, {}, "", value, {track, seconds, 0.5}, "", to};
}
EditStep unkey(const std::string& track, double seconds) {
    return {EditStep::Unkey, {}, "", "", {track, seconds, 0.5}};
}
EditStep trackParam(EffectRef effect, const std::string& param, const std::string& track, double seconds,
                    const std::string& value) {
    // name carries the parameter and key.track the new track's name, which the added modifier
    // attribute then refers to.
    return {EditStep::TrackParam, effect, param, value, {track, seconds, 0.5}};
}
// Undo and redo steps set only the kind; every other field keeps its default.
const EditStep undo{EditStep::Undo};
const EditStep redo{EditStep::Redo};

// Fixture with an XML declaration, a comment holding a resource tag, tabs mixed with spaces,
// single quotes and a trailing comment. Its resource id is written Pic while the effect and the
// edits say pic. The cases expect edits to reach the Pic resource and never the commented-out one.
const std::string commented =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<!-- <resource id=\"pic\" r=\"0\"/> is an old idea -->\n"
    "<script>\n"
    "\t<resources>\n"
    "\t   <resource   type='image'  id='Pic' file='a.png' />  <!-- r='0' -->\n"
    "\t</resources>\n"
    "\t<timeline>\n"
    "\t   <effect resource='pic' start='0' length='5'>\n"
    "\t\t\t<param name='a' value='1'/>\n"
    "\t   </effect>\n"
    "\t</timeline>\n"
    "</script>\n";

// The undo case, traced: r, b and length are set, then two undos drop length and b. The redo
// brings b back, the next undo drops it again, and r is then set to 0.75, so r is the only
// attribute changed. In the layer case the A effect on layer 2 is drawn before a on layer 5, so
// a#1 is the layer-5 effect although it comes first in the text.
const EditCase editCases[] = {
    {"an attribute that exists",
     R"(<script><resources><resource type="colorplane" id="plane" r="0.5" g="0"/></resources></script>)",
     {resourceValue("plane", "r", "1")},
     R"(<script><resources><resource type="colorplane" id="plane" r="1" g="0"/></resources></script>)"},
    {"an attribute that does not exist, added after the last one in its quotes",
     "<script><resources><resource type='colorplane' id='plane' r='0.5' /></resources></script>",
     {resourceValue("plane", "b", "0.25")},
     "<script><resources><resource type='colorplane' id='plane' r='0.5' b='0.25' /></resources></script>"},
    {"the resource's <param> child is what the loader reads last, so it is written there",
     R"(<script><resources><resource id="fx" type="x" times="3"><param name="times" value="24"/>)"
     R"(</resource></resources></script>)",
     {resourceValue("fx", "times", "32")},
     R"(<script><resources><resource id="fx" type="x" times="3"><param name="times" value="32"/>)"
     R"(</resource></resources></script>)"},
    {"an effect's <param> child that exists",
     "<script>\n<timeline>\n  <effect resource=\"a\">\n    <param name=\"r\" value=\"0\" modifier=\"m#fft\"/>\n"
     "  </effect>\n</timeline>\n</script>\n",
     {effectParam({"a", 0}, "r", "0.75")},
     "<script>\n<timeline>\n  <effect resource=\"a\">\n    <param name=\"r\" value=\"0.75\" modifier=\"m#fft\"/>\n"
     "  </effect>\n</timeline>\n</script>\n"},
    {"a <param> child added after the last one in its indentation",
     "<script>\n<timeline>\n  <effect resource=\"a\">\n      <param name=\"r\" value=\"0\"/>\n  </effect>\n"
     "</timeline>\n</script>\n",
     {effectParam({"a", 0}, "g", "1")},
     "<script>\n<timeline>\n  <effect resource=\"a\">\n      <param name=\"r\" value=\"0\"/>\n"
     "      <param name=\"g\" value=\"1\"/>\n  </effect>\n</timeline>\n</script>\n"},
    {"a self-closing effect opens around its first <param> child, one level in",
     "<script>\n    <timeline>\n        <effect resource=\"a\" start=\"1\" />\n    </timeline>\n</script>\n",
     {effectParam({"a", 0}, "g", "1")},
     "<script>\n    <timeline>\n        <effect resource=\"a\" start=\"1\">\n"
     "            <param name=\"g\" value=\"1\"/>\n        </effect>\n    </timeline>\n</script>\n"},
    {"the second effect of a resource in drawing order is the one on the higher layer",
     R"(<script><timeline><effect resource="a" layer="5"/><effect resource="A" layer="2"/></timeline></script>)",
     {effectAttribute({"a", 1}, "start", "4")},
     R"(<script><timeline><effect resource="a" layer="5" start="4"/>)"
     R"(<effect resource="A" layer="2"/></timeline></script>)"},
    {"a value with entities is written escaped",
     R"(<script><resources><resource id="pic" file="a&amp;b.png"/></resources></script>)",
     {resourceValue("pic", "file", "<x> & \"y\" 'z'")},
     R"(<script><resources><resource id="pic" file="&lt;x&gt; &amp; &quot;y&quot; 'z'"/></resources></script>)"},
    {"a CRLF file gets CRLF on its new line",
     "<script>\r\n <timeline>\r\n  <effect resource=\"a\">\r\n   <param name=\"r\" value=\"0\"/>\r\n  </effect>\r\n"
     " </timeline>\r\n</script>\r\n",
     {effectParam({"a", 0}, "g", "1"), effectParam({"a", 0}, "r", "0.5")},
     "<script>\r\n <timeline>\r\n  <effect resource=\"a\">\r\n   <param name=\"r\" value=\"0.5\"/>\r\n"
     "   <param name=\"g\" value=\"1\"/>\r\n  </effect>\r\n </timeline>\r\n</script>\r\n"},
    {"comments, the declaration and odd indentation are kept; a commented-out element is never written",
     commented,
     {resourceValue("pic", "r", "0.5"), effectParam({"pic", 0}, "b", "0"), effectParam({"pic", 0}, "a", "0.5")},
     "<?xml version='1.0' encoding='UTF-8'?>\n"
     "<!-- <resource id=\"pic\" r=\"0\"/> is an old idea -->\n"
     "<script>\n"
     "\t<resources>\n"
     "\t   <resource   type='image'  id='Pic' file='a.png' r='0.5' />  <!-- r='0' -->\n"
     "\t</resources>\n"
     "\t<timeline>\n"
     "\t   <effect resource='pic' start='0' length='5'>\n"
     "\t\t\t<param name='a' value='0.5'/>\n"
     "\t\t\t<param name='b' value='0'/>\n"
     "\t   </effect>\n"
     "\t</timeline>\n"
     "</script>\n"},
    {"a parameter the effect gives goes to the effect, another one to the resource",
     commented,
     {paramValue({"pic", 0}, "a", "0.25"), paramValue({"pic", 0}, "speed_x", "2")},
     "<?xml version='1.0' encoding='UTF-8'?>\n"
     "<!-- <resource id=\"pic\" r=\"0\"/> is an old idea -->\n"
     "<script>\n"
     "\t<resources>\n"
     "\t   <resource   type='image'  id='Pic' file='a.png' speed_x='2' />  <!-- r='0' -->\n"
     "\t</resources>\n"
     "\t<timeline>\n"
     "\t   <effect resource='pic' start='0' length='5'>\n"
     "\t\t\t<param name='a' value='0.25'/>\n"
     "\t   </effect>\n"
     "\t</timeline>\n"
     "</script>\n"},
    {"after sets, undos and a redo the file holds exactly the changes still made",
     commented,
     {resourceValue("pic", "r", "0.5"), effectParam({"pic", 0}, "b", "0"), effectAttribute({"pic", 0}, "length", "9"),
      undo, undo, redo, undo, resourceValue("pic", "r", "0.75")},
     "<?xml version='1.0' encoding='UTF-8'?>\n"
     "<!-- <resource id=\"pic\" r=\"0\"/> is an old idea -->\n"
     "<script>\n"
     "\t<resources>\n"
     "\t   <resource   type='image'  id='Pic' file='a.png' r='0.75' />  <!-- r='0' -->\n"
     "\t</resources>\n"
     "\t<timeline>\n"
     "\t   <effect resource='pic' start='0' length='5'>\n"
     "\t\t\t<param name='a' value='1'/>\n"
     "\t   </effect>\n"
     "\t</timeline>\n"
     "</script>\n"},
};

// Gives googletest the case's label, so parameter names and failure messages show the description
// instead of the struct's bytes.
void PrintTo(const EditCase& editCase, std::ostream* out) {
    *out << editCase.what;
}

class ScriptEditTable : public ::testing::TestWithParam<EditCase> {};

// Every step written to a real file; then undoing every change left gives the first text
// back, byte for byte.
TEST_P(ScriptEditTable, FileHoldsExactlyTheChangedTokens) {
    const EditCase& editCase = GetParam();
    ScratchDir scratch;
    ScriptHistory history(scratch.write("script.xml", editCase.before));
    // Counts the changes still in effect: up for each apply or redo, down for each undo. In the
    // undo case it ends at 2, so the final loop undoes exactly those.
    int changesMade = 0;
    for (const EditStep& step : editCase.steps) {
        std::string problem;
        TextChange change;
        ScriptValueEdit edit;
        if (step.kind == EditStep::Undo) {
            ASSERT_TRUE(history.undo(change, problem)) << problem;
            --changesMade;
        } else if (step.kind == EditStep::Redo) {
            ASSERT_TRUE(history.redo(change, problem)) << problem;
            ++changesMade;
        } else {
            // A refusal stops the case here, with the plan's problem text as the failure message.
            ASSERT_TRUE(history.apply(planFor(step), edit, problem)) << problem;
            ++changesMade;
        }
    }
    // The file is read back from disk, so this checks what apply and undo wrote, not a copy held
    // in memory.
    EXPECT_EQ(scratch.read("script.xml"), editCase.after) << editCase.what;
    // Undoing every change still in effect must restore the starting bytes exactly, comments,
    // quotes and CRLF included.
    for (TextChange change; changesMade > 0; --changesMade) {
        std::string problem;
        ASSERT_TRUE(history.undo(change, problem)) << problem;
    }
    EXPECT_EQ(scratch.read("script.xml"), editCase.before) << editCase.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptEditTable, ::testing::ValuesIn(editCases));

// Keys in both units: time is in seconds and beat counts half-second beats, so beat 24 sits at 12
// s. The cases at 10 s and 12 s depend on that.
const std::string tracked =
    "<script>\n"
    "  <resources>\n"
    "    <resource id=\"plane\" type=\"colorplane\"/>\n"
    "  </resources>\n"
    "  <tracks>\n"
    "    <track name=\"glow\">\n"
    "      <key time=\"8\" value=\"0\"/>\n"
    "      <key beat=\"24\" value=\"1\" interpolation=\"smooth\"/>\n"
    "    </track>\n"
    "  </tracks>\n"
    "  <timeline>\n"
    "    <effect resource=\"plane\"/>\n"
    "  </timeline>\n"
    "</script>\n";

// No tracks element at all, tab indentation, single quotes and CRLF, so new elements must copy all
// three.
const std::string untracked =
    "<script>\r\n"
    "\t<resources>\r\n"
    "\t\t<resource id='plane' type='colorplane'/>\r\n"
    "\t</resources>\r\n"
    "\t<timeline>\r\n"
    "\t\t<effect resource='plane'>\r\n"
    "\t\t\t<param name='a' value='0.5'/>\r\n"
    "\t\t</effect>\r\n"
    "\t</timeline>\r\n"
    "</script>\r\n";

const EditCase keyCases[] = {
    {"a key between two keys goes between them, the beat key read at the tempo",
     tracked,
     {key("glow", 10, "0.5")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0\"/>\n      <key time=\"10\" value=\"0.5\"/>\n"
     "      <key beat=\"24\" value=\"1\" interpolation=\"smooth\"/>\n    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a key before the first goes first; one after the last goes last",
     tracked,
     {key("glow", 2.25, "1", "step"), key("glow", 13, "0")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"2.25\" value=\"1\" interpolation=\"step\"/>\n"
     "      <key time=\"8\" value=\"0\"/>\n"
     "      <key beat=\"24\" value=\"1\" interpolation=\"smooth\"/>\n      <key time=\"13\" value=\"0\"/>\n"
     "    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a key at a key's time changes its value and interpolation",
     tracked,
     {key("glow", 12, "0.75", "ramp"), key("glow", 8, "0.25")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0.25\"/>\n"
     "      <key beat=\"24\" value=\"0.75\" interpolation=\"ramp\"/>\n    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a key moves in its own unit; the one that stays put changes only its value",
     tracked,
     {keyMove("glow", 12, 13, "1"), keyMove("glow", 8, 8, "0.5")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0.5\"/>\n"
     "      <key beat=\"26\" value=\"1\" interpolation=\"smooth\"/>\n    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a removed key takes its line with it",
     tracked,
     {unkey("glow", 12)},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0\"/>\n    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a new track goes last in <tracks>",
     tracked,
     {key("spin", 1, "3")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0\"/>\n"
     "      <key beat=\"24\" value=\"1\" interpolation=\"smooth\"/>\n    </track>\n"
     "    <track name=\"spin\">\n      <key time=\"1\" value=\"3\"/>\n    </track>\n  </tracks>\n  <timeline>\n"
     "    <effect resource=\"plane\"/>\n  </timeline>\n</script>\n"},
    {"a missing <tracks> goes after <resources>, in the file's tabs, quotes and CRLF",
     untracked,
     {key("glow", 4, "1")},
     "<script>\r\n\t<resources>\r\n\t\t<resource id='plane' type='colorplane'/>\r\n\t</resources>\r\n"
     "\t<tracks>\r\n\t\t<track name='glow'>\r\n\t\t\t<key time='4' value='1'/>\r\n\t\t</track>\r\n\t</tracks>\r\n"
     "\t<timeline>\r\n\t\t<effect resource='plane'>\r\n\t\t\t<param name='a' value='0.5'/>\r\n\t\t</effect>\r\n"
     "\t</timeline>\r\n</script>\r\n"},
    {"a script on one line gets its tracks on that line; its last key removed inline",
     R"(<script><timeline/></script>)",
     {key("glow", 1, "0"), key("glow", 2, "1"), unkey("glow", 1)},
     R"(<script><tracks><track name="glow"><key time="2" value="1"/></track></tracks> <timeline/></script>)"},
    {"tracking a parameter adds the track and the modifier that reads it as one change",
     untracked,
     {trackParam({"plane", 0}, "a", "plane.a", 3, "0.5"), trackParam({"plane", 0}, "r", "plane.r", 3, "1"), undo},
     "<script>\r\n\t<resources>\r\n\t\t<resource id='plane' type='colorplane'/>\r\n\t</resources>\r\n"
     "\t<tracks>\r\n\t\t<track name='plane.a'>\r\n\t\t\t<key time='3' value='0.5'/>\r\n\t\t</track>\r\n"
     "\t</tracks>\r\n\t<timeline>\r\n\t\t<effect resource='plane'>\r\n"
     "\t\t\t<param name='a' value='0.5' modifier='plane.a'/>\r\n\t\t</effect>\r\n"
     "\t</timeline>\r\n</script>\r\n"},
    {"tracking a parameter the effect does not give adds it with its value",
     tracked,
     {trackParam({"plane", 0}, "g", "plane.g", 0.5, "0.25")},
     "<script>\n  <resources>\n    <resource id=\"plane\" type=\"colorplane\"/>\n  </resources>\n  <tracks>\n"
     "    <track name=\"glow\">\n      <key time=\"8\" value=\"0\"/>\n"
     "      <key beat=\"24\" value=\"1\" interpolation=\"smooth\"/>\n    </track>\n"
     "    <track name=\"plane.g\">\n      <key time=\"0.5\" value=\"0.25\"/>\n    </track>\n  </tracks>\n"
     "  <timeline>\n    <effect resource=\"plane\">\n"
     "      <param name=\"g\" value=\"0.25\" modifier=\"plane.g\"/>\n    </effect>\n  </timeline>\n</script>\n"},
};

// The key cases run through the same ScriptEditTable test, so each must also undo back to its
// starting text.
INSTANTIATE_TEST_SUITE_P(Keys, ScriptEditTable, ::testing::ValuesIn(keyCases));

// The old value is reported with its character reference resolved, so previous is 24. line counts
// from 1, and the resource tag is on the third line. An attribute that did not exist gives added
// true and an empty previous.
TEST(ScriptEdit, SaysWhatWasThereBeforeAndOnWhichLine) {
    const std::string text =
        "<script>\n<resources>\n<resource id=\"smear\" times=\"2&#52;\"/>\n</resources>\n</script>";
    ScriptValueEdit edit;
    std::string problem;
    ASSERT_TRUE(planResourceValue(text, "smear", "times", "32", edit, problem)) << problem;
    EXPECT_EQ(edit.previous, "24");
    EXPECT_FALSE(edit.added);
    EXPECT_EQ(edit.line, 3);
    ASSERT_TRUE(planResourceValue(text, "smear", "speed", "1", edit, problem)) << problem;
    EXPECT_TRUE(edit.added);
    EXPECT_EQ(edit.previous, "");
}

TEST(ScriptEdit, AKeySaysTheLineOfTheKey) {
    ScriptValueEdit edit;
    std::string problem;
    ASSERT_TRUE(planTrackKey(tracked, {"glow", 10, 0.5}, "1", "", edit, problem)) << problem;
    EXPECT_EQ(edit.line, 8);
    ASSERT_TRUE(planTrackKey(tracked, {"glow", 12, 0.5}, "1", "", edit, problem)) << problem;
    EXPECT_EQ(edit.line, 8);
    EXPECT_EQ(edit.previous, "1");
    ASSERT_TRUE(planTrackKey(untracked, {"glow", 1, 0}, "1", "", edit, problem)) << problem;
    EXPECT_EQ(edit.line, 7);
    // The modifier's line is below the new track, which the line counts in.
    ASSERT_TRUE(planTrackedParam(untracked, {"plane", 0}, "a", {"t", 1, 0}, "1", edit, problem)) << problem;
    EXPECT_EQ(edit.line, 7);
}

// text becomes the file's content; problem is the exact message apply must give.
struct RefusedCase {
    const char* what;
    std::string text;
    EditStep step;
    std::string problem;
};

// Refusals cover failed lookups and broken markup alike. A move from 8 s to 12 s is refused
// because beat 24 already sits at 12 s, and a#1 fails because a has only the effect at index 0.
const RefusedCase refusedCases[] = {
    {"an unknown resource", "<script><resources/></script>", resourceValue("nope", "r", "1"),
     "the script has no resource \"nope\""},
    {"an effect past the last of its resource", R"(<script><timeline><effect resource="a"/></timeline></script>)",
     effectParam({"a", 1}, "r", "1"), "the timeline has no effect a#1"},
    {"the resource's own id", R"(<script><resources><resource id="a"/></resources></script>)",
     resourceValue("a", "id", "b"), "\"id\" names the resource: it is not a parameter to tune"},
    {"a tag left open", R"(<script><resources><resource id="a" r="1"</resources></script>)",
     resourceValue("a", "r", "0"), "an attribute of <resource> has no value (write name=\"value\")"},
    {"a value left open", R"(<script><resources><resource id="a" r="1/></resources></script>)",
     resourceValue("a", "r", "0"), "the value of r is not closed"},
    {"a mismatched end tag", R"(<script><resources></resource></script>)", resourceValue("a", "r", "0"),
     "the end tag </resource> closes no open <resource>"},
    {"an unclosed comment", "<script><!-- <resources>", resourceValue("a", "r", "0"), "a comment is not closed"},
    {"a key that is not there", tracked, unkey("glow", 9), "the track \"glow\" has no key at 9 s"},
    {"a key of a track that is not there", tracked, keyMove("spin", 8, 9, "1"), "the script has no track \"spin\""},
    {"a key moved onto another", tracked, keyMove("glow", 8, 12, "0"), "the track \"glow\" has a key at 12 s already"},
    {"a parameter tracked by a name in use", tracked, trackParam({"plane", 0}, "a", "glow", 0, "1"),
     "the script has a track \"glow\" already"},
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.what;
}

class ScriptEditRefused : public ::testing::TestWithParam<RefusedCase> {};

// Comparing the file to its text afterwards shows that a refused plan writes nothing.
TEST_P(ScriptEditRefused, LeavesTheFileAsItWasAndSaysWhy) {
    const RefusedCase& refused = GetParam();
    ScratchDir scratch;
    ScriptHistory history(scratch.write("script.xml", refused.text));
    ScriptValueEdit edit;
    std::string problem;
    EXPECT_FALSE(history.apply(planFor(refused.step), edit, problem)) << refused.what;
    EXPECT_EQ(problem, refused.problem) << refused.what;
    EXPECT_EQ(scratch.read("script.xml"), refused.text) << refused.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptEditRefused, ::testing::ValuesIn(refusedCases));

// Another program overwrites the file after an apply. Undo must then report nothing to undo and
// leave that save as it is, rather than writing r="1" back over it.
TEST(ScriptHistory, ASaveFromElsewhereDropsTheHistoryInsteadOfUndoingIntoIt) {
    ScratchDir scratch;
    const std::string path =
        scratch.write("script.xml", R"(<script><resources><resource id="a" r="1"/></resources></script>)");
    ScriptHistory history(path);
    ScriptValueEdit edit;
    std::string problem;
    ASSERT_TRUE(history.apply(planFor(resourceValue("a", "r", "0")), edit, problem)) << problem;
    const std::string savedElsewhere =
        R"(<script><!-- mine --><resources><resource id="a" r="0.5"/></resources></script>)";
    scratch.write("script.xml", savedElsewhere);
    TextChange change;
    EXPECT_FALSE(history.undo(change, problem));
    EXPECT_EQ(problem, "nothing to undo");
    EXPECT_EQ(scratch.read("script.xml"), savedElsewhere);
}

// script.xml is a symlink to elsewhere.xml. apply must refuse with a message containing "is not a
// regular file", and the target keeps its bytes.
TEST(ScriptHistory, RefusesToWriteThroughALink) {
    ScratchDir scratch;
    const std::string target =
        scratch.write("elsewhere.xml", R"(<script><resources><resource id="a"/></resources></script>)");
    ASSERT_EQ(symlink(target.c_str(), scratch.path("script.xml").c_str()), 0);
    ScriptHistory history(scratch.path("script.xml"));
    ScriptValueEdit edit;
    std::string problem;
    EXPECT_FALSE(history.apply(planFor(resourceValue("a", "r", "0")), edit, problem));
    EXPECT_NE(problem.find("is not a regular file"), std::string::npos) << problem;
    EXPECT_EQ(scratch.read("elsewhere.xml"), R"(<script><resources><resource id="a"/></resources></script>)");
}

}  // namespace
