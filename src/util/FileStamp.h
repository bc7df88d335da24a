#pragma once
#include <cstdint>
#include <string>

// What tells one version of a file from the next without reading it: a save changes the
// modification time and usually the size, and an editor that saves by renaming a new
// file over the old one changes the inode.
struct FileStamp {
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    uint64_t device = 0;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs && inode == other.inode &&
               device == other.device;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file at `path` now; `exists` is false when there is nothing there.
FileStamp fileStamp(const std::string& path);
