// Whole headless matches of four computer sides on a shipped arena, and single frames of a
// crowded battlefield. Each whole match reports the simulated frames per wall second, how
// many times faster than real time it runs, and its slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai/AIAgent.h"
#include "battle/ai/BlobCalculator.h"
#include "battle/match/Arena.h"
#include "battle/match/ArenaTemplates.h"
#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Tarvik;

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kArena = "Arenas/LevelOne/0";
// Ten minutes of play: a match that has not ended by then is reported as it stands.
constexpr int kMaxMatchFrames = 60 * 600;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void ResetWorld() {
    engine::World::Get().Frame(0.0f); // finish pending destructions before the reset
    engine::World::Reset();
    engine::Physics2D::Reset();
    engine::PhysicsLayers::Reset();
    MatchInfo::instance().playersInfos.clear();
    MatchInfo::instance().forfeitedGame = false;
}

// The game's data and settings, four computer sides (no human), the shipped arena.
GameManager* StartMatch(uint64_t seed) {
    ResetWorld();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    LocalSettings::ResetForTests();
    InstallSettingsLoader();
    LocalSettings::instance();
    engine::Random::Seed(seed);
    ArenaTemplates::RegisterAll();
    const QuogRaceID races[] = {QuogRaceID::Origin, QuogRaceID::Blob, QuogRaceID::Carnivorous, QuogRaceID::Splitter};
    for (int index = 0; index < 4; ++index) {
        auto info = std::make_shared<MatchInfo::PlayerInfo>();
        info->index = index;
        info->human = false;
        info->nickname = "AI " + std::to_string(index);
        info->mmrInfo->quogRaceId = races[index];
        info->mmrInfo->quogLevel = 3;
        info->quogColorPreset.bodyColor = {0.2f * static_cast<float>(index), 0.6f, 0.4f, 1};
        MatchInfo::instance().playersInfos.push_back(info);
    }
    GameManager* match = GameplayScene::Build([] {
        engine::GameObject* go = engine::Resources::Instantiate(kArena);
        return go ? go->GetComponent<Arena>() : nullptr;
    });
    engine::World::Get().Frame(kHeadlessFrame);
    return match;
}

int AliveUnits(const GameManager& match) {
    int units = 0;
    for (const PlayerManager* side : match.PlayerManagers()) units += static_cast<int>(side->AliveQuogs.size());
    return units;
}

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
        while (!match->GameHasEnded && matchFrames < kMaxMatchFrames) {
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
    // 300 a side would end the match at once and pause every unit.
    match->quogsVictoryAmount = wanted * 10;
    const std::vector<PlayerManager*> sides = match->PlayerManagers();
    const int perSide = wanted / static_cast<int>(sides.size());
    const int columns = 48;
    int placed = 0;
    for (PlayerManager* side : sides) {
        side->reproductionActive = false;
        for (int i = static_cast<int>(side->AliveQuogs.size()); i < perSide; ++i, ++placed) {
            const float x = -23.5f + static_cast<float>(placed % columns);
            const float y = 2.0f + 0.9f * static_cast<float>(placed / columns);
            side->SpawnNewQuog({x, y});
        }
    }
    for (int i = 0; i < settle; ++i) engine::World::Get().Frame(kHeadlessFrame);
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
    match->quogsVictoryAmount = wanted * 10;
    int placed = 0;
    for (PlayerManager* side : match->PlayerManagers()) {
        side->reproductionActive = false;
        for (int i = static_cast<int>(side->AliveQuogs.size()); i < wanted / 4; ++i, ++placed)
            side->SpawnNewQuog({-23.5f + static_cast<float>(placed % 48), 2.0f + 0.9f * static_cast<float>(placed / 48)});
    }
    for (int i = 0; i < 180; ++i) engine::World::Get().Frame(kHeadlessFrame);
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

} // namespace

BENCHMARK_MAIN();
