#pragma once
#include "FileStamp.h"

#include <map>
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
    // Each file's stamp when it was first named, before it was read: a file saved while
    // the demo loads then differs from it afterwards.
    const std::map<std::string, FileStamp>& stampsBeforeReading() const { return stamps; }
    void clear() {
        named.clear();
        stamps.clear();
    }

private:
    friend void noteNamedFile(const std::string& path);
    NamedFileRecorder* previous;
    std::set<std::string> named;
    std::map<std::string, FileStamp> stamps;
};

// Called by every reader of a demo's files before it reads, also when a copy kept from an
// earlier read stands in for reading the file again.
void noteNamedFile(const std::string& path);
