#pragma once
#include <cstddef>
#include <string>

// A file a command writes on request (a video, a profile, a timeline picture): written
// under a temporary name beside its target and given the target's name only once complete,
// so the target's name never holds a partial file; the temporary file is removed unless
// committed. A character device or a named pipe (/dev/null, a pipe to a player) is written
// as a stream, in place: it is never replaced by a file.
class OutputFile {
public:
    OutputFile(std::string target, bool overwrite) : target(std::move(target)), overwrite(overwrite) {}
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses an empty name, a folder, a socket, a block device, a named pipe that nothing
    // reads and, unless overwriting, an existing file or link. Makes the temporary file,
    // which also proves the target's folder can be written. False with failure() saying why.
    bool open();
    // Writes `bytes` as the whole file. False, with failure() saying why, when they do not
    // all reach the disk (a full disk, for one).
    bool write(const void* bytes, size_t size);
    // Gives the complete file the target's name (nothing to do for a stream). Without
    // overwrite it never replaces a file that appeared at the target meanwhile; the
    // complete file is then kept under its temporary name, which failure() gives.
    bool commit();
    // Removes the temporary file, if any is left.
    void discard();

    const std::string& targetPath() const { return target; }
    // Where the bytes go: the temporary file, or the target itself when it is a stream.
    const std::string& writingPath() const { return stream ? target : temporary; }
    bool isStream() const { return stream; }
    const std::string& failure() const { return failureText; }

private:
    bool refuse(const std::string& why);
    bool keepAfterFailure(const std::string& why);

    std::string target;
    bool overwrite;
    bool stream = false;
    std::string temporary;
    std::string failureText;
};

// Why `name`, given on a command line for a file or folder to write, cannot be one: empty
// (an unset shell variable), which would name the working folder. Empty when it can.
std::string outputNameProblem(const std::string& name);

// `path` made absolute against the working directory, so it keeps naming the same file
// after a command enters the demo folder.
std::string absoluteOutputPath(const std::string& path);
