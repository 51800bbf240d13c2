// Cost of the frame loop itself: many objects with per-frame callbacks that do almost nothing.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {
struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameLoop(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, so
    // each call starts from a fresh world.
    engine::World::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    auto& world = engine::World::Get();
    // Kept outside the timed loop so one-time start work stays out of the measurement.
    world.Frame(1.0f / 60.0f); // starts
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["objects"] = count;
    // Rate plus invert gives seconds per object per frame: 2000 objects in a 100 us frame read as
    // 50 ns each.
    state.counters["time_per_object"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                         benchmark::Counter::OneK::kIs1000);
    engine::World::Reset();
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
