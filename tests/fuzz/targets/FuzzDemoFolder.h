#pragma once
#include <string>

// A demo folder for the fuzz targets: a private copy of tests/fuzz/demo (a short song, small
// pictures and height maps under the sample demo's file names) made once per process, so
// that scripts find data and nothing the targets write reaches the source tree.
const std::string& fuzzDemoFolder();

// Writes `bytes` to `relativePath` inside the folder and returns the file's full path.
std::string writeFuzzFile(const std::string& relativePath, const std::string& bytes);
