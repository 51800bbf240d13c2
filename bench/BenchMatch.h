#pragma once
// Set-up shared by the benchmarks that play a match: four computer sides on a shipped arena,
// and a crowd of units placed in a grid over it.
#include <chrono>
#include <memory>
#include <string>

#include "app/GameMain.h"
#include "battle/arena/Arena.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace bench_match {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kArena = "Arenas/LevelOne/0";

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline void ResetWorld() {
    engine::World::Get().Frame(0.0f); // finish pending destructions before the reset
    engine::World::Reset();
    engine::Physics2D::Reset();
    engine::PhysicsLayers::Reset();
    Tarvik::MatchInfo::instance().playersInfos.clear();
    Tarvik::MatchInfo::instance().forfeitedGame = false;
}

// The game's data and settings, four computer sides (no human), the shipped arena.
inline Tarvik::GameManager* StartMatch(uint64_t seed) {
    using namespace Tarvik;
    ResetWorld();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    LocalSettings::ResetForTests();
    InstallGameSettings();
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

inline int AliveUnits(const Tarvik::GameManager& match) {
    int units = 0;
    for (const Tarvik::PlayerManager* side : match.PlayerManagers()) units += static_cast<int>(side->AliveQuogs.size());
    return units;
}

// Fills the match up to about `wanted` units, evenly over the sides, in rows of 48 over the
// arena, then plays `settle` frames (0: the crowd is still falling). Births are off so the
// crowd stays about the size asked for, and the win target is out of reach (300 a side would
// end the match at once and pause every unit).
inline void PlaceCrowd(Tarvik::GameManager& match, int wanted, int settle) {
    match.SetVictoryAmountForTests(wanted * 10);
    const auto sides = match.PlayerManagers();
    const int perSide = wanted / static_cast<int>(sides.size());
    constexpr int kColumns = 48;
    int placed = 0;
    for (Tarvik::PlayerManager* side : sides) {
        side->reproductionActive = false;
        for (int i = static_cast<int>(side->AliveQuogs.size()); i < perSide; ++i, ++placed) {
            const float x = -23.5f + static_cast<float>(placed % kColumns);
            const float y = 2.0f + 0.9f * static_cast<float>(placed / kColumns);
            side->SpawnNewQuog({x, y});
        }
    }
    for (int i = 0; i < settle; ++i) engine::World::Get().Frame(kHeadlessFrame);
}

} // namespace bench_match
