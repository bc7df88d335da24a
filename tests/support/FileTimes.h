#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

// Sets a file's access and modification times to `seconds` after the epoch: two writes a
// test makes within one clock tick get distinct times, or a rewrite keeps the old one.
inline bool setModified(const std::string& path, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
