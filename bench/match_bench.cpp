// Whole headless matches of four computer sides on a shipped arena, and single frames of a
// crowded battlefield. Each whole match reports the simulated frames per wall second, how
// many times faster than real time it runs, and its slowest frame.
//
// BM_SettledPlayFrame: whole headless frames as a headless run plays them (1/60 s: input, the
// UI's pass with its layout, the world) of a crowd settled after the match's introduction,
// beside bare Box2D steps of a clone of its world, in alternating blocks: ratio_min and
// ratio_median over fresh crowds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai/AIAgent.h"
#include "battle/ai/BlobCalculator.h"
#include "battle/visuals/BattleVisuals.h"
#include "bench/BareWorld.h"
#include "bench/BenchMatch.h"
#include "bench/SideBySide.h"
#include "engine/render/Presentation.h"

namespace {

using namespace Tarvik;
using namespace bench_match;

// Ten minutes of play: a match that has not ended by then is reported as it stands.
constexpr int kMaxMatchFrames = 60 * 600;

void BM_WholeMatchFourAISides(benchmark::State& state) {
    double frames = 0, wall = 0, slowest = 0, spells = 0, unitsAtEnd = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        GameManager* match = StartMatch(seed++);
        if (!match) {
            state.SkipWithError("no match controller");
            break;
        }
        int matchFrames = 0;
        double matchSlowest = 0;
        const Clock::time_point start = Clock::now();
        while (!match->gameHasEnded() && matchFrames < kMaxMatchFrames) {
            const Clock::time_point before = Clock::now();
            engine::World::Get().Frame(kHeadlessFrame);
            matchSlowest = std::max(matchSlowest, Milliseconds(Clock::now() - before));
            ++matchFrames;
        }
        wall += Milliseconds(Clock::now() - start) / 1000.0;
        frames += matchFrames;
        slowest = std::max(slowest, matchSlowest);
        unitsAtEnd += AliveUnits(*match);
        for (const PlayerManager* side : match->PlayerManagers()) spells += side->SpellsUsed;
        state.PauseTiming();
        ResetWorld();
        state.ResumeTiming();
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["sim_frames_per_s"] = frames / wall;
    state.counters["x_realtime"] = frames * kHeadlessFrame / wall;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_per_match"] = frames / matches;
    state.counters["spells_per_match"] = spells / matches;
    state.counters["units_at_end"] = unitsAtEnd / matches;
}
BENCHMARK(BM_WholeMatchFourAISides)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// One frame with the requested number of units alive, spread in a grid over the arena and
// left to settle for the given number of frames first (0: the crowd is still falling).
// Births are off so the crowd stays about the size asked for.
void BM_CrowdedFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const int settle = static_cast<int>(state.range(1));
    GameManager* match = StartMatch(5);
    if (!match) {
        state.SkipWithError("no match controller");
        return;
    }
    PlaceCrowd(*match, wanted, settle);
    const int unitsBefore = AliveUnits(*match);

    // Without settling, the first frame also starts every new unit and finds all its first
    // contacts at once; it is reported on its own as well.
    double slowest = 0, first = -1, slowestLater = 0;
    for (auto _ : state) {
        const Clock::time_point before = Clock::now();
        engine::World::Get().Frame(kHeadlessFrame);
        const double ms = Milliseconds(Clock::now() - before);
        slowest = std::max(slowest, ms);
        if (first < 0)
            first = ms;
        else
            slowestLater = std::max(slowestLater, ms);
    }
    state.counters["units_alive"] = (unitsBefore + AliveUnits(*match)) / 2.0;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["first_frame_ms"] = first;
    state.counters["slowest_later_frame_ms"] = slowestLater;
    ResetWorld();
}
BENCHMARK(BM_CrowdedFrame)->Args({1200, 0})->Args({1200, 180})->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// One think of one agent with the crowd of BM_CrowdedFrame: grouping every side, scoring
// every decision with the shipped evaluators and drawing one.
void BM_AgentThink(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    GameManager* match = StartMatch(5);
    if (!match) {
        state.SkipWithError("no match controller");
        return;
    }
    PlaceCrowd(*match, wanted, 180);
    engine::GameObject* go = match->GetPlayerManager(1)->AIAgent();
    AIAgent* agent = go ? go->GetComponent<AIAgent>() : nullptr;
    if (!agent) {
        state.SkipWithError("side 1 has no agent");
        return;
    }
    size_t blobs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(agent->Think());
        blobs = agent->m_blobs.size();
    }
    state.counters["units_alive"] = AliveUnits(*match);
    state.counters["own_blobs"] = static_cast<double>(blobs);
    ResetWorld();
}
BENCHMARK(BM_AgentThink)->Arg(1200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Plays the match's introduction (the camera's sweep): the units wait through it, so frames
// in it are not those of play. Returns the frames it took.
int PlayIntroduction(const GameManager& match) {
    constexpr int kMostFrames = 60 * 60;
    int frames = 0;
    while (match.gameIsPreparing() && frames < kMostFrames) {
        engine::Presentation::Update(kHeadlessFrame);
        ++frames;
    }
    return frames;
}

// Dynamic bodies awake: both worlds should be as busy.
int Awake(const b2World* w) {
    int n = 0;
    for (const b2Body* b = w->GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->GetType() == b2_dynamicBody;
    return n;
}

void BM_SettledPlayFrame(benchmark::State& state) {
    using namespace bench_side;
    const int wanted = static_cast<int>(state.range(0));
    // A headless run builds its units without their drawn parts (art 0); a windowed one with them.
    BattleVisuals::SetEnabled(state.range(1) != 0);
    engine::Presentation::Install();
    std::vector<double> ratios, engineMs, bareMs;
    double introFrames = 0, unitsFirst = 0, unitsLast = 0, bodies = 0;
    double awakeEngine = 0, awakeBare = 0, contactsEngine = 0, contactsBare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameManager* match = StartMatch(5);
        if (!match) {
            state.SkipWithError("no match controller");
            break;
        }
        introFrames = PlayIntroduction(*match);
        if (match->gameIsPreparing()) {
            state.SkipWithError("the introduction did not end");
            break;
        }
        PlaceCrowd(*match, wanted, 180);
        const auto bare = bench_bare::CloneEngineWorld();
        if (!bare) {
            state.SkipWithError("nothing simulated");
            break;
        }
        // The clone starts without contacts: a few steps find them, as the engine's world has.
        for (int i = 0; i < 5; ++i) bare->Step();
        bodies = bare->bodies;
        unitsFirst = AliveUnits(*match);
        state.ResumeTiming();
        const Blocks blocks{10, 10};
        const auto [engineTotal, bareTotal] =
            Interleave(blocks, [] { engine::Presentation::Update(kHeadlessFrame); }, [&] { bare->Step(); });
        const double n = blocks.count * blocks.perBlock;
        state.SetIterationTime(engineTotal / 1000.0);
        ratios.push_back(engineTotal / bareTotal);
        engineMs.push_back(engineTotal / n);
        bareMs.push_back(bareTotal / n);
        state.PauseTiming();
        unitsLast = AliveUnits(*match);
        awakeEngine = Awake(engine::PhysicsWorld::Get().world());
        awakeBare = Awake(bare->world.get());
        contactsEngine = engine::PhysicsWorld::Get().world()->GetContactCount();
        contactsBare = bare->world->GetContactCount();
        ResetWorld();
        state.ResumeTiming();
    }
    engine::Presentation::Uninstall();
    BattleVisuals::SetEnabled(true);
    state.counters["ratio_min"] = Min(ratios);
    state.counters["ratio_median"] = Median(ratios);
    state.counters["engine_ms"] = Median(engineMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["intro_frames"] = introFrames;
    state.counters["units_first"] = unitsFirst;
    state.counters["units_last"] = unitsLast;
    state.counters["bodies"] = bodies;
    state.counters["awake_engine"] = awakeEngine;
    state.counters["awake_bare"] = awakeBare;
    state.counters["contacts_engine"] = contactsEngine;
    state.counters["contacts_bare"] = contactsBare;
}
BENCHMARK(BM_SettledPlayFrame)
    ->ArgNames({"units", "art"})
    ->Args({1200, 0})
    ->Args({1200, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
