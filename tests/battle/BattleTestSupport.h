#pragma once
// A battle per test: the game's own data, a fresh store, world, physics and match record,
// a flat box arena and helpers to set sides up and step frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleCatalogues.h"
#include "battle/arena/Arena.h"
#include "battle/arena/BoxArena.h"
#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/MatchMetagame.h"
#include "battle/match/PlayerManager.h"
#include "battle/spells/SpellFactory.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogReproductionRateController.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik::BattleTests {

// A meta-game link whose override and counters the test sets and reads.
class FakeMetagame : public MatchMetagame {
public:
    std::shared_ptr<MatchSettings> override;
    int winStreak = 0;
    int completed = 0;
    std::function<void()> prepare;

    std::shared_ptr<const MatchSettings> MatchSettingsOverride() const override { return override; }
    void PrepareMatch() override {
        if (prepare) prepare();
    }
    void IncrementWinStreak() override { ++winStreak; }
    void ResetWinStreak() override { winStreak = 0; }
    void OnMatchCompleted(int, bool) override { ++completed; }
};

inline std::shared_ptr<MatchInfo::PlayerInfo> Participant(int index, QuogRaceID race = QuogRaceID::Origin,
                                                          int level = 0) {
    auto info = std::make_shared<MatchInfo::PlayerInfo>();
    info->index = index;
    info->human = index == 0;
    info->nickname = index == 0 ? "YOU" : "RIVAL " + std::to_string(index);
    info->mmrInfo->quogRaceId = race;
    info->mmrInfo->quogLevel = level;
    info->mmrInfo->eloInfo->skill = 1000;
    info->quogColorPreset.bodyColor = {0.1f * static_cast<float>(index), 0.5f, 0.5f, 1};
    return info;
}

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        LocalSettings::ResetForTests();
        RegisterBattleCatalogues();
        InstallSettingsLoader();
        LocalSettings::instance();
        engine::Random::Seed(7);
        auto link = std::make_unique<FakeMetagame>();
        meta = link.get();
        MatchMetagame::Install(std::move(link));
    }

    void TearDown() override {
        Reset();
        MatchMetagame::Install(nullptr);
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        engine::Resources::SetDataDir(m_previousDataDir);
    }

    static void Reset() {
        // World::Reset skips objects whose destruction is still pending, which would leave
        // the physics holding their bodies: let a frame without steps finish them first.
        engine::World::Get().Frame(0.0f);
        engine::World::Reset();
        engine::Physics2D::Reset();
        engine::PhysicsLayers::Reset();
        engine::Prefs::DeleteAll();
        QuogReproductionRateControllersDatabase::ResetForTests();
        MatchInfo::instance().playersInfos.clear();
        MatchInfo::instance().forfeitedGame = false;
        for (SpellID id : engine::EnumValues<SpellID>()) SpellFactory::Register(id, nullptr);
    }

    // A flat arena with the participants and a match in play: the camera's introduction is
    // over, so mana, the computer players and the units' own steps run from the next frame.
    GameManager* StartMatch(std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> participants,
                            const BoxArenaShape& arena = {}) {
        MatchInfo::instance().playersInfos = std::move(participants);
        GameManager* match = GameplayScene::Build([&arena] { return BuildBoxArena(arena); });
        Frame();
        FinishIntroduction(match);
        return match;
    }

    // Steps frames until the match controller's introduction has let play begin.
    static void FinishIntroduction(const GameManager* match) {
        constexpr int kLimit = static_cast<int>(30 / engine::Time::kFixedDeltaTime);
        for (int i = 0; i < kLimit && match && match->gameIsPreparing(); ++i) Frame();
        if (match && match->gameIsPreparing()) ADD_FAILURE() << "the match introduction did not end within 30 s";
    }

    // A human and one computer side; nobody reproduces, and the computer side has no agent to
    // cast, unless the test turns it back on.
    GameManager* StartQuietMatch(QuogRaceID humanRace = QuogRaceID::Origin, QuogRaceID rivalRace = QuogRaceID::Origin) {
        GameManager* match = StartMatch({Participant(0, humanRace), Participant(1, rivalRace)});
        for (PlayerManager* player : match->PlayerManagers()) {
            player->reproductionActive = false;
            player->RemoveAI();
        }
        // A frame without a physics step takes the agent and any circle it placed away.
        engine::World::Get().Frame(0.0f);
        return match;
    }

    // One frame of exactly one physics step.
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Frame(engine::Time::kFixedDeltaTime);
    }

    static PlayerManager* Side(int index) { return GameManager::Instance()->GetPlayerManager(index); }
    static Quog* FirstUnit(int side) { return Side(side)->FirstQuog(); }
    static int CountOf(int side) { return Side(side)->QuogsCount(); }

    // A unit of the side placed at a point, at rest.
    static Quog* UnitAt(int side, engine::Vector2 position) {
        Quog* unit = Side(side)->SpawnNewQuog(position);
        unit->SetVelocity({});
        return unit;
    }

    static void SetFloat(const KeyInfo& key, float value) {
        LocalSettings::Update(key, value, LocalSettings::UpdateMode::OnlyUpdate);
    }
    static void SetInt(const KeyInfo& key, int value) { LocalSettings::Update(key, value, LocalSettings::UpdateMode::OnlyUpdate); }
    static void SetString(const KeyInfo& key, const std::string& value) {
        LocalSettings::Update(key, value, LocalSettings::UpdateMode::OnlyUpdate);
    }

    FakeMetagame* meta = nullptr;

private:
    std::filesystem::path m_previousDataDir = engine::Resources::DataDir();
};

} // namespace Tarvik::BattleTests
