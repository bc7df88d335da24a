#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ScriptEdit.h"

// The script file as the editor changes it, one value at a time, with undo and redo that
// give the file back byte for byte. Every change starts from the file as it is on disk:
// when someone else saved it since the editor last wrote it, the history is dropped, as
// its offsets no longer fit.
class ScriptHistory {
public:
    explicit ScriptHistory(std::string path) : scriptPath(std::move(path)) {}

    // Plans a change on the file's text now and writes it. False, with `problem` set, when
    // the file cannot be read or written or the plan fails; the file is then unchanged.
    using Plan = std::function<bool(const std::string& text, ScriptValueEdit& edit, std::string& problem)>;
    bool apply(const Plan& plan, ScriptValueEdit& edit, std::string& problem);
    // Takes the last change back (or makes the last undone one again); `change` is the
    // change written. False when there is none or the file cannot be written.
    bool undo(TextChange& change, std::string& problem);
    bool redo(TextChange& change, std::string& problem);

    const std::string& path() const { return scriptPath; }
    // The text the editor wrote last; "" before its first change.
    const std::string& writtenText() const { return lastWritten; }

private:
    // The file's text, the history dropped when it is not what the editor wrote last.
    bool readFile(std::string& text, std::string& problem);
    // The new text under a temporary name beside the file, then renamed over it, so the
    // file is whole at every moment; it keeps the file's permissions.
    bool writeFile(const std::string& text, std::string& problem);
    bool step(std::vector<TextChange>& from, std::vector<TextChange>& to, bool forward, TextChange& change,
              std::string& problem);

    std::string scriptPath;
    std::string lastWritten;
    std::vector<TextChange> done;
    std::vector<TextChange> undone;
};
