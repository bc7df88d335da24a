#pragma once
#include "SongWriter.h"

#include <string>
#include <vector>

// A temporary demo folder with its data/ folder, removed with everything in it on
// destruction. The player reads its working directory, so tests enter the folder with
// `DemoFolderEntered`.
class DemoFolder {
public:
    DemoFolder();
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

    const std::string& path() const { return root; }
    // Writes `text` to the file at `relativePath` inside the folder.
    void writeFile(const std::string& relativePath, const std::string& text) const;
    void writeScript(const std::string& xml) const { writeFile("data/script.xml", xml); }
    // A 16-bit stereo 44.1 kHz WAV of a sine tone.
    void writeSong(const std::string& relativePath, double seconds) const;
    // A 32-bit TGA picture of one colour.
    void writeTga(const std::string& relativePath, int width, int height, unsigned char r, unsigned char g,
                  unsigned char b, unsigned char a = 255) const;
    // The lines of a text file in the folder, line ends removed.
    std::vector<std::string> readLines(const std::string& relativePath) const;

private:
    ScratchDir scratch;
    std::string root;
};

// Changes the working directory for its lifetime and restores the previous one after.
class DemoFolderEntered {
public:
    explicit DemoFolderEntered(const DemoFolder& folder);
    ~DemoFolderEntered();
    DemoFolderEntered(const DemoFolderEntered&) = delete;
    DemoFolderEntered& operator=(const DemoFolderEntered&) = delete;

private:
    std::string previous;
};

// `text` with the first `from` in it replaced by `to`, as a maker edits a script.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}
