/*
 * Keeps decoded pictures in one process-wide map keyed by path. Each entry is stored with the file
 * stamp and the pixel budget it was decoded under, and a lookup hits only when both match.
 */
#include "DecodedPictureCache.h"

#include "FileStamp.h"
#include "NamedFileRecorder.h"

#include <map>

namespace {

struct CachedPicture {
    FileStamp stamp;
    uint64_t pixelBudget = 0;
    TextureImage image;
};

struct PictureCache {
    bool on = false;
    std::map<std::string, CachedPicture> pictures;
};

PictureCache& cache() {
    // A function-local static, built on first use, off and empty.
    static PictureCache pictureCache;
    return pictureCache;
}

}  // namespace

void keepDecodedPictures(bool keep) {
    cache().on = keep;
    if (!keep) cache().pictures.clear();
}

bool findDecodedPicture(const std::string& path, uint64_t pixelBudget, TextureImage& image, FileStamp& stampNow) {
    if (!cache().on) return false;
    // The file is stamped even on a miss, so the caller can store the new decoding under the stamp
    // taken before it read the file.
    stampNow = fileStamp(path);
    const auto found = cache().pictures.find(path);
    if (found == cache().pictures.end()) return false;
    const CachedPicture& cached = found->second;
    if (cached.pixelBudget != pixelBudget || cached.stamp != stampNow) return false;
    // The copy stands in for reading the file, which is still one the demo names.
    noteNamedFile(path);
    image = cached.image;
    return true;
}

void storeDecodedPicture(const std::string& path, uint64_t pixelBudget, const FileStamp& stampBeforeReading,
                         const TextureImage& image) {
    // A file that was missing when stamped is not kept, and a second store for the same path
    // replaces the first.
    if (!cache().on || !stampBeforeReading.exists) return;
    cache().pictures[path] = CachedPicture{stampBeforeReading, pixelBudget, image};
}
