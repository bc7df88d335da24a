#pragma once
#include <cstddef>
#include <string>

// A file written under a temporary name beside its target and given the target's name
// only once complete, so the target's name never holds a partial file. The temporary
// file is removed unless committed.
class OutputFile {
public:
    OutputFile(std::string target, bool overwrite) : target(std::move(target)), overwrite(overwrite) {}
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses an existing target unless overwriting, and makes the temporary file, which
    // also proves the target's folder can be written. False with failure() saying why.
    bool open();
    // Writes `bytes` as the whole temporary file. False, with failure() saying why, when
    // they do not all reach the disk (a full disk, for one).
    bool write(const void* bytes, size_t size);
    // Gives the complete file the target's name. Without overwrite it never replaces a
    // file that appeared at the target meanwhile; the complete file is then kept under its
    // temporary name, which failure() gives.
    bool commit();
    // Removes the temporary file, if any is left.
    void discard();

    const std::string& targetPath() const { return target; }
    const std::string& temporaryPath() const { return temporary; }
    const std::string& failure() const { return failureText; }

private:
    bool keepAfterFailure(const std::string& why);

    std::string target;
    bool overwrite;
    std::string temporary;
    std::string failureText;
};

// `path` made absolute against the working directory, so it keeps naming the same file
// after the capture enters the demo folder.
std::string absoluteOutputPath(const std::string& path);
