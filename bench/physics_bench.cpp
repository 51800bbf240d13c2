// The engine's physics phase beside bare Box2D: a crowd of units is built in a match, its
// Box2D world is cloned into a bare b2World, and the two are stepped in alternating blocks
// (sleeping on, Step(0.02, 8, 3)), so both see the same load on the machine at the same time.
// The engine's block runs its whole physics step: sync, b2World::Step, deferred requests,
// write-back and contact dispatch to the game's handlers.
// The clone is made as the crowd starts to fall, and a settled crowd settles in both worlds
// side by side: a clone made after the settling would find its contacts, proxies and tree
// laid out fresh and compact, where the engine's world (as any world) has lived through the
// fall, and it stepped 12-15 % faster for that alone.
//
// Counters: ratio_min and ratio_median over the iterations (one fresh crowd each) of the
// engine's time over the bare time; engine_ms and bare_ms per step (medians).
// BM_PhysicsPhase/units/settled: settled 1 (180 steps first) or 0 (a falling crowd).
// Whole headless frames beside bare steps: BM_SettledPlayFrame in match_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BareWorld.h"
#include "bench/BenchMatch.h"
#include "bench/SideBySide.h"

namespace {

using namespace Tarvik;
using namespace bench_match;
using bench_side::Blocks;
using bench_side::Interleave;
using bench_side::Median;

void Report(benchmark::State& state, const std::vector<double>& ratios, const std::vector<double>& engine,
            const std::vector<double>& bare, int bodies, int units) {
    state.counters["ratio_min"] = bench_side::Min(ratios);
    state.counters["ratio_median"] = Median(ratios);
    state.counters["engine_ms"] = Median(engine);
    state.counters["bare_ms"] = Median(bare);
    state.counters["bodies"] = bodies;
    state.counters["units"] = units;
}

// Builds the crowd, clones it into a bare world, steps both `settleSteps` times and times
// `engineSide` against the bare step in interleaved blocks, once per iteration.
template <typename EngineSide>
void MeasureAgainstBare(benchmark::State& state, int wanted, int settleSteps, Blocks blocks, EngineSide engineSide) {
    std::vector<double> ratios, engineMsPer, bareSteps;
    int bodies = 0, units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager* match = StartMatch(5);
        if (!match) {
            state.SkipWithError("no match controller");
            break;
        }
        // One frame makes the new units' bodies: the fall starts from there.
        PlaceCrowd(*match, wanted, 1);
        const auto bare = bench_bare::CloneEngineWorld();
        if (!bare) {
            state.SkipWithError("nothing simulated");
            break;
        }
        bodies = bare->bodies;
        units = AliveUnits(*match);
        for (int i = 0; i < settleSteps; ++i) {
            engineSide();
            bare->Step();
        }
        state.ResumeTiming();
        const auto [engineMs, bareMs] = Interleave(blocks, engineSide, [&] { bare->Step(); });
        const double n = blocks.count * blocks.perBlock;
        state.SetIterationTime(engineMs / 1000.0);
        ratios.push_back(engineMs / bareMs);
        engineMsPer.push_back(engineMs / n);
        bareSteps.push_back(bareMs / n);
        state.PauseTiming();
        ResetWorld();
        state.ResumeTiming();
    }
    Report(state, ratios, engineMsPer, bareSteps, bodies, units);
}

void BM_PhysicsPhase(benchmark::State& state) {
    const bool settled = state.range(1) != 0;
    // A falling crowd changes quickly: short blocks keep both worlds at the same moment of the fall.
    MeasureAgainstBare(state, static_cast<int>(state.range(0)), settled ? 180 : 0,
                       settled ? Blocks{10, 10} : Blocks{12, 5},
                       [] { engine::PhysicsWorld::Get().Step(bench_bare::kStep); });
}
BENCHMARK(BM_PhysicsPhase)
    ->ArgNames({"units", "settled"})
    ->ArgsProduct({{300, 600, 1200, 2400}, {1, 0}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
