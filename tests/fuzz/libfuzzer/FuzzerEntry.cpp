// libFuzzer's entry for one target, chosen when the program is built.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzTarget target = fuzzTargetNamed(QUORVANE_FUZZ_TARGET);
    return target(data, size);
}
