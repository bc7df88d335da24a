#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reading the files a demo names. A demo folder is made by other people: a path may name
// a folder, a named pipe that blocks forever, a device that never ends or a file far
// larger than its kind can be. Only regular files are opened, without blocking, and no
// more is read than the caller allows. Every path asked for is noted for a NamedFileRecorder.
enum class FileRead {
    Read,        // the bytes are there
    Missing,     // no such file, or it cannot be opened
    NotRegular,  // a folder, a pipe, a device, a socket
    TooLarge,    // larger than the caller allows (readWholeFile only)
    ReadError,   // the file went away or failed half-way
};

// The whole file, when it holds at most `maxBytes` bytes.
FileRead readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes);

// The first `maxBytes` bytes of the file, or all of it when it is shorter.
FileRead readFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes);

// A descriptor open for reading on a regular file, or -1 (with `status` saying why). The
// caller closes it. For libraries that read a file themselves from a descriptor.
int openRegularFile(const std::string& path, FileRead& status);

// A short reason for a failed read, for messages: "not a regular file", "too large", ...
std::string fileReadReason(FileRead status);
