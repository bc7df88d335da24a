#include "NamedFileRecorder.h"

namespace {

// Per thread: a file read on another thread (none today) belongs to no recorder.
thread_local NamedFileRecorder* current = nullptr;

}  // namespace

NamedFileRecorder::NamedFileRecorder() : previous(current) {
    current = this;
}

NamedFileRecorder::~NamedFileRecorder() {
    current = previous;
}

void noteNamedFile(const std::string& path) {
    if (current && current->named.insert(path).second) current->stamps[path] = fileStamp(path);
}
