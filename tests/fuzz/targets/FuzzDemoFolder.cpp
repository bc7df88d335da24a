/*
 * Makes the fuzz targets' demo folder on first use: a fresh temporary directory filled with a
 * recursive copy of the demo data. The process aborts if either step fails, and the folder is
 * removed with its contents at normal exit. writeFuzzFile overwrites files inside it.
 */
#include "FuzzDemoFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Removes the copy when the process ends normally.
struct FolderCopy {
    std::string path;

    FolderCopy() {
        std::string pattern = (fs::temp_directory_path() / "quorvane-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside the buffer itself, so pattern then holds the
        // new directory's name.
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz demo folder");
            std::abort();
        }
        path = pattern;
        std::error_code failure;
        fs::copy(fs::path(QUORVANE_FUZZ_DIR) / "demo", path, fs::copy_options::recursive, failure);
        if (failure) {
            std::fprintf(stderr, "fuzz demo folder: %s\n", failure.message().c_str());
            std::abort();
        }
    }
    ~FolderCopy() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& fuzzDemoFolder() {
    static const FolderCopy copy;
    return copy.path;
}

std::string writeFuzzFile(const std::string& relativePath, const std::string& bytes) {
    const std::string path = fuzzDemoFolder() + "/" + relativePath;
    // Truncating means a shorter input leaves no tail of a longer earlier one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}
