#pragma once
#include "EffectSwitches.h"
#include "ScriptHistory.h"

#include <functional>
#include <string>
#include <vector>

// A value a step of the history gives the live demo: `after` once made or made again,
// `before` once undone.
struct LiveValue {
    EffectKey effect;
    std::string param;
    std::string before;
    std::string after;
};

// How the playing demo takes one step of the history: its values set on the live
// resources, or the demo loaded again (times, layers, tracks, values read at load).
struct LiveStep {
    std::vector<LiveValue> values;
    bool reload = false;
};

// The script's history of changes, each step with how the playing demo takes it, so that
// undo and redo give the picture back as a `set` does, without a reload where none is
// needed. Each step is one write, however many values it changes.
class EditHistory {
public:
    explicit EditHistory(std::string path) : script(std::move(path)) {}

    // How the demo takes a step, from what the plans found in the text (one edit a plan).
    using Describe = std::function<LiveStep(const std::vector<ScriptValueEdit>& edits)>;
    // Plans the changes in turn, each on the text the ones before it made, and writes them
    // as one change (from the first byte changed to the last, when there are several). False,
    // with `problem` set, when any plan fails: the file is then unchanged.
    bool apply(const std::vector<ScriptHistory::Plan>& plans, const Describe& describe,
               std::vector<ScriptValueEdit>& edits, std::string& problem);
    // Takes the last step back (or makes the last undone one again): `change` is what was
    // written, `step` how the demo takes it.
    bool undo(TextChange& change, LiveStep& step, std::string& problem);
    bool redo(TextChange& change, LiveStep& step, std::string& problem);

    const std::string& path() const { return script.path(); }
    const std::string& writtenText() const { return script.writtenText(); }

private:
    ScriptHistory script;
    // Moved in step with the script's history. When someone else saved the file, the script's
    // history is dropped and these keep older steps under the new ones, never reached: the
    // script's history then refuses to go further back first.
    std::vector<LiveStep> done;
    std::vector<LiveStep> undone;
};

// The step of a change the demo takes by loading again, whatever it changed.
LiveStep loadedAgain(const std::vector<ScriptValueEdit>& edits);

// The one change that turns `before` into `after`: from the first byte that differs to
// the last, the bytes between kept.
TextChange changeBetween(const std::string& before, const std::string& after);
