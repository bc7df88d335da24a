#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The committed inputs of a target: its seeds and the reproducers of every fault the
// fuzzers found, in a fixed order.
std::vector<fs::path> committedInputs(const std::string& target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"seeds", "corpus"}) {
        const fs::path folder = fs::path(QUORVANE_FUZZ_DIR) / kind / target;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class CommittedCorpus : public ::testing::TestWithParam<std::string> {};

// A fault mended once stays mended in every build, with or without clang: the sanitizer
// build reports what the fuzzer reported, and a hang fails on the suite's timeout.
TEST_P(CommittedCorpus, EveryInputRunsThroughItsTarget) {
    const FuzzTarget target = fuzzTargetNamed(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<fs::path> inputs = committedInputs(GetParam());
    ASSERT_FALSE(inputs.empty()) << "every target has seeds";
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(input.string());
        EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CommittedCorpus, ::testing::ValuesIn(fuzzTargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
