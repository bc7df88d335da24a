/*
 * Keeps the script's undo and redo history in step with one LiveStep per step. apply plans a batch
 * of edits through the script history and records how the demo takes them. undo and redo move that
 * record between the done and undone stacks, and only once the script history has succeeded.
 * changeBetween trims the common prefix and suffix of two texts down to one replacement.
 */
#include "EditHistory.h"

#include <algorithm>
#include <utility>

bool EditHistory::apply(const std::vector<ScriptHistory::Plan>& plans, const Describe& describe,
                        std::vector<ScriptValueEdit>& edits, std::string& problem) {
    edits.clear();
    // Run by the script history on its current text; each plan sees the text as the plans before
    // it left it.
    const auto planAll = [&](const std::string& text, ScriptValueEdit& whole, std::string& why) {
        std::string changed = text;
        for (const ScriptHistory::Plan& plan : plans) {
            ScriptValueEdit edit;
            if (!plan(changed, edit, why)) return false;
            changed = appliedChange(changed, edit.change);
            edits.push_back(edit);
        }
        if (edits.empty()) {
            why = "nothing to change";
            return false;
        }
        // The whole change keeps the first edit's other fields; with several edits, only its
        // change is replaced by one change spanning them all.
        whole = edits.front();
        // One plan's change stays as planned, where it says its value is.
        if (edits.size() > 1) whole.change = changeBetween(text, changed);
        return true;
    };
    ScriptValueEdit whole;
    if (!script.apply(planAll, whole, problem)) return false;
    done.push_back(describe(edits));
    // A new step ends the redo path, as the script history's own apply does.
    undone.clear();
    return true;
}

namespace {

// The newest step of `from`, given as `step` and moved onto `to`.
void moveNewestStep(std::vector<LiveStep>& from, std::vector<LiveStep>& to, LiveStep& step) {
    // Copied out before the move, because the moved-from element is popped next.
    step = from.back();
    to.push_back(std::move(from.back()));
    from.pop_back();
}

}  // namespace

bool EditHistory::undo(TextChange& change, LiveStep& step, std::string& problem) {
    // When the script history refuses, both stacks stay as they were.
    if (!script.undo(change, problem)) return false;
    moveNewestStep(done, undone, step);
    return true;
}

bool EditHistory::redo(TextChange& change, LiveStep& step, std::string& problem) {
    if (!script.redo(change, problem)) return false;
    moveNewestStep(undone, done, step);
    return true;
}

LiveStep loadedAgain(const std::vector<ScriptValueEdit>&) {
    return {{}, true};
}

TextChange changeBetween(const std::string& before, const std::string& after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    // The suffix is bounded by shorter - prefix, so the two never overlap: "abc" to "abxc" gives
    // prefix 2, suffix 1 and the change {2, "", "x"}; "aa" to "aaa" gives {2, "", "a"}.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return {prefix, before.substr(prefix, before.size() - prefix - suffix),
            after.substr(prefix, after.size() - prefix - suffix)};
}
