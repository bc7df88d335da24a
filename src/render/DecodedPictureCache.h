#pragma once
#include "FileStamp.h"
#include "TextureImage.h"

#include <cstdint>
#include <string>

// Decoded pictures kept by path while the file on disk stays the same (size, modification
// time, inode), so that a demo loaded again does not decode its pictures again. Off, and
// empty, unless a driver that loads a demo many times turns it on (the development mode):
// the plain player decodes every picture once and keeps no copy.
void keepDecodedPictures(bool keep);

// The picture at `path` as decoded before with the same budget, when the file has not
// changed since; false when there is no such copy (or the cache is off). `stampNow` is the
// file's stamp as it was looked at, to store a new decoding under.
bool findDecodedPicture(const std::string& path, uint64_t pixelBudget, TextureImage& image, FileStamp& stampNow);

// Keeps a copy of a picture just decoded from `path` (nothing when the cache is off),
// under the stamp taken before the file was read: a file that changes while it is read
// then differs from its stamp and is decoded again next time.
void storeDecodedPicture(const std::string& path, uint64_t pixelBudget, const FileStamp& stampBeforeReading,
                         const TextureImage& image);
