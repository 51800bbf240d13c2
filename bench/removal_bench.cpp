// What removing units costs. BM_UnitRemoval: a settled crowd, then timed frames in pairs, one
// plain and one in which `kKillsPerFrame` units spread over the sides are killed; the victims
// come back at their places and the crowd plays on untimed (three fixed steps), so it keeps its
// size. The timed frames take no fixed step (a zero frame time), so a smaller crowd's cheaper
// step does not hide the removal: what differs is the removal itself, callbacks of the
// neighbours included.
// Counter per_unit_us: (kill frames and the kill calls - plain frames) / units killed, min and
// median over the iterations. BM_CrowdEatingFrames: a crowd of every side mixed in a grid, two
// sides a size larger, so that the crowd eats itself as it lands and fights, timed over its
// first five seconds. Counters: slowest_over_median (min and median over the iterations), the frame
// times and the units eaten. Before each timed frame the crowd is cloned into a bare b2World,
// stepped once untimed (its contacts made) and once timed, so the bare step of the same bodies
// in the same frames reads beside them: bare_slowest_over_median, bare_median_ms and
// bare_in_slowest_frame_ms (the bare step at the engine's slowest frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "battle/units/Quog.h"
#include "bench/BareWorld.h"
#include "bench/BenchMatch.h"
#include "bench/SideBySide.h"
#include "engine/core/Time.h"

namespace {

using namespace Tarvik;
using namespace bench_match;
using bench_side::Median;

constexpr int kKillsPerFrame = 10;
constexpr int kPairs = 30;

double TimedFrame(float dt = kHeadlessFrame) {
    const Clock::time_point start = Clock::now();
    engine::World::Get().Frame(dt);
    return Milliseconds(Clock::now() - start);
}

void BM_UnitRemoval(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    std::vector<double> perUnit, plainFrames;
    int units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager* match = StartMatch(5);
        if (!match) {
            state.SkipWithError("no match controller");
            break;
        }
        PlaceCrowd(*match, wanted, 180);
        units = AliveUnits(*match);
        const auto sides = match->PlayerManagers();
        std::mt19937 pick(7);
        double plainMs = 0, killMs = 0;
        int killed = 0;
        for (int pair = 0; pair < kPairs; ++pair) {
            const bool plainFirst = pair % 2 == 0;
            if (plainFirst) plainMs += TimedFrame(0);
            struct Victim {
                PlayerManager* side;
                engine::Vector2 position;
            };
            std::vector<Victim> victims;
            for (int k = 0; k < kKillsPerFrame; ++k) {
                PlayerManager* side = sides[static_cast<size_t>(k) % sides.size()];
                if (side->AliveQuogs.empty()) continue;
                const size_t at = pick() % side->AliveQuogs.size();
                Quog* unit = side->AliveQuogs[at].Get();
                if (!unit) continue;
                victims.push_back({side, unit->transform().position()});
                // Timed too: in play a kill is asked for within the frame.
                const Clock::time_point start = Clock::now();
                unit->Kill();
                killMs += Milliseconds(Clock::now() - start);
            }
            killMs += TimedFrame(0);
            killed += static_cast<int>(victims.size());
            if (!plainFirst) plainMs += TimedFrame(0);
            for (const Victim& v : victims) v.side->SpawnNewQuog(v.position);
            // One fixed step each, so every pair's timed frames follow the same steps: frames of
            // 1/60 s give two steps or three in turn, and the plain frame always came after the
            // same kind, which left it dearer than the kill frame and hid part of the removal.
            for (int i = 0; i < 3; ++i) engine::World::Get().Frame(engine::Time::kFixedDeltaTime);
        }
        state.SetIterationTime(killMs / 1000.0);
        perUnit.push_back(killed ? (killMs - plainMs) * 1000.0 / killed : 0);
        plainFrames.push_back(plainMs / kPairs);
        ResetWorld();
        state.ResumeTiming();
    }
    state.counters["per_unit_us_min"] = perUnit.empty() ? 0 : *std::min_element(perUnit.begin(), perUnit.end());
    state.counters["per_unit_us_median"] = Median(perUnit);
    state.counters["plain_frame_ms"] = Median(plainFrames);
    state.counters["units"] = units;
}
BENCHMARK(BM_UnitRemoval)->ArgNames({"units"})->Arg(300)->Arg(2400)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CrowdEatingFrames(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    constexpr int kFrames = 300;
    std::vector<double> spikes, medians, slowest, bareSpikes, bareMedians, bareAtSlowest;
    double unitsAfter = 0, eaten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager* match = StartMatch(5);
        if (!match) {
            state.SkipWithError("no match controller");
            break;
        }
        // The first frame makes every body at once and the next applies the new sizes (every
        // collider of half the crowd rebuilt): set-up, not play, so the fight is timed after them.
        PlaceCrowd(*match, wanted, 1);
        const auto sides = match->PlayerManagers();
        for (size_t side = 0; side < sides.size(); side += 2)
            for (const engine::Ref<Quog>& unit : std::vector<engine::Ref<Quog>>(sides[side]->AliveQuogs))
                if (unit) unit->UpgradeSize(false);
        engine::World::Get().Frame(kHeadlessFrame);
        const int unitsBefore = AliveUnits(*match);
        state.ResumeTiming();
        std::vector<double> frames, bare;
        for (int i = 0; i < kFrames; ++i) {
            state.PauseTiming();
            double bareMs = 0;
            if (const auto clone = bench_bare::CloneEngineWorld()) {
                clone->Step();
                const Clock::time_point start = Clock::now();
                clone->Step();
                bareMs = Milliseconds(Clock::now() - start);
            }
            bare.push_back(bareMs);
            state.ResumeTiming();
            frames.push_back(TimedFrame());
        }
        state.PauseTiming();
        const double median = Median(frames);
        const auto top = std::max_element(frames.begin(), frames.end());
        spikes.push_back(*top / median);
        medians.push_back(median);
        slowest.push_back(*top);
        const double bareMedian = Median(bare);
        bareSpikes.push_back(bareMedian > 0 ? *std::max_element(bare.begin(), bare.end()) / bareMedian : 0);
        bareMedians.push_back(bareMedian);
        bareAtSlowest.push_back(bare[static_cast<size_t>(top - frames.begin())]);
        unitsAfter = AliveUnits(*match);
        eaten = unitsBefore - unitsAfter;
        ResetWorld();
        state.ResumeTiming();
    }
    state.counters["slowest_over_median_min"] = spikes.empty() ? 0 : *std::min_element(spikes.begin(), spikes.end());
    state.counters["slowest_over_median_median"] = Median(spikes);
    state.counters["median_frame_ms"] = Median(medians);
    state.counters["slowest_frame_ms"] = Median(slowest);
    state.counters["bare_slowest_over_median"] = Median(bareSpikes);
    state.counters["bare_median_ms"] = Median(bareMedians);
    state.counters["bare_in_slowest_frame_ms"] = Median(bareAtSlowest);
    state.counters["units_at_end"] = unitsAfter;
    state.counters["units_eaten"] = eaten;
}
BENCHMARK(BM_CrowdEatingFrames)->ArgNames({"units"})->Arg(2400)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
