#pragma once
// A resource for benchmarks of the frame loop's own cost: it reads two decimals through a
// declared table, as the real types do, and draws nothing.
#include "CResource.h"
#include "ParamTable.h"

#include <benchmark/benchmark.h>

class SilentResource : public CResource {
public:
    void play(float) override { benchmark::DoNotOptimize(level + speed); }
    const ParamTable& params() const override {
        static const ParamTable table{
            {"level", ParamKind::Real, "1", {}, ParamTiming::Frame, "a level", setField<&SilentResource::level>},
            {"speed", ParamKind::Real, "1", {}, ParamTiming::Frame, "a speed", setField<&SilentResource::speed>},
        };
        return table;
    }
    float level = 1;
    float speed = 1;
};
