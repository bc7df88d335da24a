/*
 * Keeps one script file and two stacks of changes, each stored in its forward form. apply lets a
 * plan compute a change on the file's current text, writes the result and pushes the change on
 * done. undo and redo move the last change between done and undone, writing it reversed or as it
 * is. Each path reads the file first, and a text other than the one last written empties both
 * stacks, as their offsets fit other bytes.
 */
#include "ScriptHistory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

bool ScriptHistory::apply(const Plan& plan, ScriptValueEdit& edit, std::string& problem) {
    std::string text;
    // The plan sees the text just read, so its offsets fit the bytes the change is applied to.
    if (!readFile(text, problem) || !plan(text, edit, problem)) return false;
    if (!writeFile(appliedChange(text, edit.change), problem)) return false;
    done.push_back(edit.change);
    // Redoing an undone change after a new one would apply offsets taken on an older text, so they
    // are dropped.
    undone.clear();
    return true;
}

bool ScriptHistory::undo(TextChange& change, std::string& problem) {
    return step(done, undone, false, change, problem);
}

bool ScriptHistory::redo(TextChange& change, std::string& problem) {
    return step(undone, done, true, change, problem);
}

bool ScriptHistory::step(std::vector<TextChange>& from, std::vector<TextChange>& to, bool forward, TextChange& change,
                         std::string& problem) {
    std::string text;
    if (!readFile(text, problem)) return false;
    if (from.empty()) {
        problem = forward ? "nothing to redo" : "nothing to undo";
        return false;
    }
    change = forward ? from.back() : reversedChange(from.back());
    if (!writeFile(appliedChange(text, change), problem)) return false;
    to.push_back(from.back());
    from.pop_back();
    return true;
}

bool ScriptHistory::readFile(std::string& text, std::string& problem) {
    std::ifstream file(scriptPath, std::ios::binary);
    std::ostringstream contents;
    if (!file || !(contents << file.rdbuf())) {
        problem = scriptPath + " cannot be read";
        return false;
    }
    text = contents.str();
    if (text != lastWritten) {
        done.clear();
        undone.clear();
    }
    return true;
}

bool ScriptHistory::writeFile(const std::string& text, std::string& problem) {
    struct stat original {};
    // lstat does not follow links, so a symbolic link in the file's place is refused rather than
    // replaced by a regular file.
    if (lstat(scriptPath.c_str(), &original) != 0 || !S_ISREG(original.st_mode)) {
        problem = scriptPath + " is not a regular file: not written";
        return false;
    }
    const std::string temporary = scriptPath + ".quorvane-edit";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) written = false;
    if (written) written = chmod(temporary.c_str(), original.st_mode & 07777) == 0;
    if (!written || std::rename(temporary.c_str(), scriptPath.c_str()) != 0) {
        problem = scriptPath + " cannot be written: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    lastWritten = text;
    return true;
}
