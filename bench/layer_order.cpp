// Ordering a generated timeline by layer: 50 000 effects on 40 layers in random script
// order, the size of the largest generated scripts seen. Loading must not wait on it.
#include "CEffect.h"
#include "LayerOrder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

void SortFiftyThousandEffects(benchmark::State& state) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<unsigned> layer(0, 40);
    std::vector<std::unique_ptr<CEffect>> owned;
    std::vector<CEffect*> scriptOrder;
    for (int i = 0; i < 50000; ++i) {
        owned.push_back(std::make_unique<CEffect>());
        owned.back()->setLayer(layer(generator));
        scriptOrder.push_back(owned.back().get());
    }
    for (auto _ : state) {
        // The timeline owns its effects; each round lends it the same ones in script order.
        state.PauseTiming();
        std::vector<std::unique_ptr<CEffect>> effects;
        for (CEffect* effect : scriptOrder) effects.emplace_back(effect);
        state.ResumeTiming();
        sortEffectsByLayer(effects);
        benchmark::DoNotOptimize(effects.data());
        state.PauseTiming();
        for (std::unique_ptr<CEffect>& effect : effects) effect.release();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(SortFiftyThousandEffects)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
