#include "DriverMemory.h"

#include <malloc.h>

namespace {

// Blocks below this come from the heap, not from a mapping of their own (the C library's
// largest allowed value on 64-bit systems).
const int kMappedBlockSize = 32 * 1024 * 1024;
// Free memory at the top of the heap is given back to the system only beyond this.
const int kKeptFreeMemory = 256 * 1024 * 1024;

}  // namespace

void keepDriverMemoryInProcess() {
    mallopt(M_MMAP_THRESHOLD, kMappedBlockSize);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
}
