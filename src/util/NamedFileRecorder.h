#pragma once
#include <set>
#include <string>

// Notes the path of every file the demo names while the recorder exists on this thread:
// the script, its pictures, height maps and song, also those that cannot be read (a file
// the script names may appear later). Every reader of a demo's files notes its path, so a
// tool that reloads on change knows what to watch without reading the script itself.
// Recorders nest; the newest one on a thread gets the paths.
class NamedFileRecorder {
public:
    NamedFileRecorder();
    ~NamedFileRecorder();
    NamedFileRecorder(const NamedFileRecorder&) = delete;
    NamedFileRecorder& operator=(const NamedFileRecorder&) = delete;

    // Paths as the demo named them, relative to the working directory or absolute.
    const std::set<std::string>& files() const { return named; }
    void clear() { named.clear(); }

private:
    friend void noteNamedFile(const std::string& path);
    NamedFileRecorder* previous;
    std::set<std::string> named;
};

// Called by every reader of a demo's files, also when a copy kept from an earlier read
// stands in for reading the file again.
void noteNamedFile(const std::string& path);
