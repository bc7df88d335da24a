// The colour filters' per-pixel passes over a full-HD RGBA buffer, beside a plain memcpy of
// the same buffer: the passes are memory-bound loops and should stay within a small factor
// of it (compare the bytes_per_second columns of one run).
#include "PixelFilters.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const unsigned width = 1920, height = 1080;

std::vector<unsigned char> noisePicture() {
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(std::rand());
    return bytes;
}

template <class Pass>
void runPass(benchmark::State& state, Pass pass) {
    std::vector<unsigned char> bytes = noisePicture();
    const PixelImage image{bytes.data(), width, height};
    for (auto _ : state) {
        pass(image);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * image.byteCount());
}

void Memcpy(benchmark::State& state) {
    std::vector<unsigned char> source = noisePicture();
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * source.size());
}

void HighPass(benchmark::State& state) {
    runPass(state, [](PixelImage image) { highPass(image, 100.5f, 20.0f, 200.0f); });
}
void LowPass(benchmark::State& state) {
    runPass(state, [](PixelImage image) { lowPass(image, 100.5f, 20.0f, 200.0f); });
}
void FlipColors(benchmark::State& state) {
    runPass(state, flipColors);
}
void MidTone(benchmark::State& state) {
    runPass(state, midTone);
}
void MonoTone(benchmark::State& state) {
    runPass(state, [](PixelImage image) { monoTone(image, 127.5f); });
}
void Dithering(benchmark::State& state) {
    runPass(state, dither);
}

}  // namespace

BENCHMARK(Memcpy);
BENCHMARK(HighPass);
BENCHMARK(LowPass);
BENCHMARK(FlipColors);
BENCHMARK(MidTone);
BENCHMARK(MonoTone);
BENCHMARK(Dithering);
BENCHMARK_MAIN();
