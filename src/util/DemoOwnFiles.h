#pragma once
#include <set>
#include <string>

// The files that make a demo: its folder, its data folder, its script and every file the
// script names (song, pictures, height maps). A command's output never goes over one of
// them, --overwrite or not, as a compiler refuses to write its output over its input.
class DemoOwnFiles {
public:
    // `demoFolder` is the folder holding data/script.xml (empty: the working directory);
    // `named` are the paths the demo named (a NamedFileRecorder's), relative to the working
    // directory or absolute.
    DemoOwnFiles(const std::string& demoFolder, const std::set<std::string>& named = {});

    // Why the file `output` may not be written (it is one of the demo's own), or empty.
    std::string fileClash(const std::string& output) const;
    // Why the folder `output` may not take a sequence of pictures (it is the demo's or its
    // data folder, or it holds one of the demo's own files), or empty.
    std::string folderClash(const std::string& output) const;

private:
    std::string folder;
    std::set<std::string> files;
};
