/*
 * Exercises the text-change helpers and EditHistory, which writes planned value edits to a script
 * file as undoable steps. changeBetween reduces two texts to one differing span, and appliedChange
 * and reversedChange replay that span in either direction. The EditHistory tests run on a scratch
 * file with CRLF line ends, a comment and single-quoted attributes. Byte-for-byte comparisons then
 * show that everything outside the edited values is kept.
 */
#include "EditHistory.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ChangeBetween, OneChangeSpansEveryDifferenceAndGoesBothWays) {
    // Each case gives the expected offset after the common prefix and the spans removed and
    // inserted before the common suffix. For the first case the prefix is start=" (7 bytes) and
    // the closing quote is shared.
    const struct {
        const char* before;
        const char* after;
        size_t offset;
        const char* removed;
        const char* inserted;
    } cases[] = {
        {"start=\"1\" length=\"4\"", "start=\"0.5\" length=\"4.5\"", 7, "1\" length=\"4", "0.5\" length=\"4.5"},
        {"r=\"0\"", "r=\"0\" g=\"1\"", 5, "", " g=\"1\""},
        {"aa", "a", 1, "a", ""},
        {"same", "same", 4, "", ""},
        {"", "new", 0, "", "new"},
    };
    // For "aa" to "a" the shared prefix "a" is taken first, so the change sits at offset 1, not 0.
    // Identical texts give an empty change at their end, offset 4.
    for (const auto& example : cases) {
        const TextChange change = changeBetween(example.before, example.after);
        EXPECT_EQ(change.offset, example.offset) << example.before;
        EXPECT_EQ(change.removed, example.removed) << example.before;
        EXPECT_EQ(change.inserted, example.inserted) << example.before;
        // The change must rebuild the after text from the before text, and its reverse must
        // rebuild the before text from the after text.
        EXPECT_EQ(appliedChange(example.before, change), example.after);
        EXPECT_EQ(appliedChange(example.after, reversedChange(change)), example.before);
    }
}

// CRLF ends, a comment and mixed quote styles: an edit that rewrote the file would show up as a
// difference.
const std::string scriptWithCrLf =
    "<script>\r\n"
    "  <!-- the intro -->\r\n"
    "  <timeline>\r\n"
    "    <effect resource='sky' start='2' length='8' layer=\"1\"/>\r\n"
    "  </timeline>\r\n"
    "</script>\r\n";

// Wraps planEffectAttribute as a plan that sets one attribute on the first effect of resource sky;
// given the script text, it fills in the edit or the problem.
ScriptHistory::Plan attribute(const std::string& name, const std::string& value) {
    return [name, value](const std::string& text, ScriptValueEdit& edit, std::string& problem) {
        return planEffectAttribute(text, {"sky", 0}, name, value, edit, problem);
    };
}

// Stands for how the demo takes the step: one value for each edit, with the edit's previous text
// as the before value, as the undo check on step.values[1] expects.
LiveStep skyColour(const std::vector<ScriptValueEdit>& edits) {
    LiveStep step;
    for (const ScriptValueEdit& edit : edits) step.values.push_back({{"sky", 0}, "r", edit.previous, "0.5"});
    return step;
}

// Two values changed together (a bar's start edge, a colour) are one write and one step:
// one undo gives the file back byte for byte, with how the demo takes the step.
TEST(EditHistory, TwoValuesAreOneStepUndoneAndRedoneWhole) {
    ScratchDir scratch;
    const std::string path = scratch.write("script.xml", scriptWithCrLf);
    EditHistory history(path);
    std::vector<ScriptValueEdit> edits;
    std::string problem;
    // Both plans are passed to one apply call, so they are expected to make one write and one
    // history step.
    ASSERT_TRUE(history.apply({attribute("start", "1"), attribute("length", "9")}, skyColour, edits, problem))
        << problem;
    // The previous values are read from the file before the write, in the order of the plans.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].previous, "2");
    EXPECT_EQ(edits[1].previous, "8");
    std::string moved = scriptWithCrLf;
    // Only the two values differ, so quotes and CRLF stay; 20 is the length of the searched span.
    moved.replace(moved.find("start='2' length='8'"), 20, "start='1' length='9'");
    EXPECT_EQ(scratch.read("script.xml"), moved);

    TextChange change;
    LiveStep step;
    ASSERT_TRUE(history.undo(change, step, problem)) << problem;
    EXPECT_EQ(scratch.read("script.xml"), scriptWithCrLf);
    ASSERT_EQ(step.values.size(), 2u);
    EXPECT_EQ(step.values[1].before, "8");
    // The single step is already undone, so a second undo fails with this exact problem text.
    EXPECT_FALSE(history.undo(change, step, problem));
    EXPECT_EQ(problem, "nothing to undo");

    ASSERT_TRUE(history.redo(change, step, problem)) << problem;
    EXPECT_EQ(scratch.read("script.xml"), moved);
    EXPECT_EQ(step.values.size(), 2u);
}

TEST(EditHistory, APlanThatFailsWritesNothingAndLeavesNoStep) {
    ScratchDir scratch;
    const std::string path = scratch.write("script.xml", scriptWithCrLf);
    EditHistory history(path);
    std::vector<ScriptValueEdit> edits;
    std::string problem;
    const auto noEffect = [](const std::string& text, ScriptValueEdit& edit, std::string& why) {
        return planEffectAttribute(text, {"moon", 0}, "start", "1", edit, why);
    };
    // The first plan alone would succeed; the second names a missing effect and must keep the
    // whole apply from writing.
    EXPECT_FALSE(history.apply({attribute("start", "1"), noEffect}, loadedAgain, edits, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(scratch.read("script.xml"), scriptWithCrLf);
    TextChange change;
    LiveStep step;
    // No step was recorded, so there is nothing to undo.
    EXPECT_FALSE(history.undo(change, step, problem));
}

// Someone else saved the file: the steps before are dropped with the file's history, and
// the steps after are undone with how the demo takes each of them.
TEST(EditHistory, AForeignSaveDropsTheStepsBeforeIt) {
    ScratchDir scratch;
    const std::string path = scratch.write("script.xml", scriptWithCrLf);
    EditHistory history(path);
    std::vector<ScriptValueEdit> edits;
    std::string problem;
    ASSERT_TRUE(history.apply({attribute("start", "1")}, skyColour, edits, problem)) << problem;
    // Rewriting the file outside the history counts as a foreign save.
    scratch.write("script.xml", scriptWithCrLf);
    ASSERT_TRUE(history.apply({attribute("length", "9")}, loadedAgain, edits, problem)) << problem;
    TextChange change;
    LiveStep step;
    ASSERT_TRUE(history.undo(change, step, problem)) << problem;
    // The step applied with loadedAgain comes back with reload set.
    EXPECT_TRUE(step.reload);
    EXPECT_EQ(scratch.read("script.xml"), scriptWithCrLf);
    // The step from before the foreign save was dropped, so nothing is left to undo.
    EXPECT_FALSE(history.undo(change, step, problem));
    EXPECT_EQ(problem, "nothing to undo");
}

}  // namespace
