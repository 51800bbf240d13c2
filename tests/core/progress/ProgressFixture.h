/*
 * Builds the settings, preferences and scene that tests based on ProgressTest run against. The
 * builder functions fill plain structs, and LoadSmallGame writes these into LocalSettings through
 * ApplyToLocalSettings. The fixture registers that function as the settings loader, so the tree is
 * filled on the first settings access and not in SetUp itself. Preferences, the scene, the
 * settings and the hook tables are shared by the whole process, which is why the fixture clears
 * them both before and after a test.
 */
#pragma once
// A small game for the progress, meta-game and currency tests: three worlds, three creature
// types and three currencies, built in code; a clean preference store and scene per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/catalogues/ArenaBase.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/CurrencyAnalyticsHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/ProgressHooks.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik::ProgressTests {

inline std::shared_ptr<const engine::ObjectTemplateAsset> Template(const std::string& path) {
    return std::make_shared<const engine::ObjectTemplateAsset>(engine::ObjectTemplateAsset{path});
}

inline QuogLoadingInfo Quog(QuogRaceID race, QuogRarity rarity, bool startsUnlocked, std::vector<int> prices) {
    QuogLoadingInfo info;
    info.quogRaceId = race;
    info.analyticsName = engine::EnumName(race);
    info.rarity = rarity;
    info.startsUnlocked = startsUnlocked;
    info.battleTemplate = Template("Quogs/Battle/" + engine::EnumName(race));
    info.uiTemplate = Template("Quogs/UI/" + engine::EnumName(race));
    info.visualInfo.bodyMaterial = std::make_shared<const engine::MaterialAsset>(engine::MaterialAsset{"QuogBody"});
    // The position in prices becomes the level, so {0, 100, 300} gives level 0 at 0, level 1 at
    // 100 and level 2 at 300. Prices must be passed in level order, starting with level 0.
    for (size_t level = 0; level < prices.size(); ++level)
        info.levelUpgradeEntries.push_back({static_cast<int32_t>(level), prices[level], {}, std::nullopt});
    // Takes the entries after the loop has filled them; above the loop, the nightmare overrides
    // would get an empty list.
    info.nightmareOverrides = QuogSpellOverrideInfo{info.levelUpgradeEntries, std::vector<SpellManaCost>{}};
    return info;
}

inline WorldSettings World(WorldID id, int completeTrophies, std::optional<std::vector<TrophyRoadMilestone>> road,
                           std::vector<EarningsPerRank> earnings) {
    WorldSettings world;
    world.worldID = id;
    world.analyticsName = engine::EnumName(id);
    for (int i = 0; i < 2; ++i) world.arenas.push_back(Template("Arenas/" + engine::EnumName(id) + "/" + std::to_string(i)));
    // std::nullopt means the world has no trophy road at all, as LevelTwo uses it, which is a
    // different state from a road with no milestones.
    world.trophyRoadMilestones = std::move(road);
    world.trophiesToComplete = completeTrophies;
    world.stageIcon = Template("UI/StageIcons/" + engine::EnumName(id));
    world.stageName = engine::EnumName(id);
    world.earnings = std::move(earnings);
    return world;
}

// Worlds: TutorialWorld (30 trophies, milestones at 10 and 20), LevelOne (100, milestones
// at 40 and 100), LevelTwo (200, no trophy road). Creature types: Origin (Common, starts
// unlocked, levels 0-2 at 0/100/300), Blob (Rare, levels 0-1 at 0/50), Ghost (Epic, level 0 only).
inline void LoadSmallGame() {
    Quog(QuogRaceID::Origin, QuogRarity::Common, true, {0, 100, 300}).ApplyToLocalSettings();
    Quog(QuogRaceID::Blob, QuogRarity::Rare, false, {0, 50}).ApplyToLocalSettings();
    Quog(QuogRaceID::Ghost, QuogRarity::Epic, false, {0}).ApplyToLocalSettings();
    // The last milestone (20) lies below the 30 trophies that complete this world, while in
    // LevelOne the last milestone and completion fall together at 100.
    World(WorldID::TutorialWorld, 30,
          std::vector<TrophyRoadMilestone>{{10, CurrencyType::Soft, 100}, {20, CurrencyType::Hard, 5}},
          {{15, 60}, {8, 40}, {0, 25}, {-3, 10}})
        .ApplyToLocalSettings();
    World(WorldID::LevelOne, 100,
          std::vector<TrophyRoadMilestone>{{40, CurrencyType::Soft, 200}, {100, CurrencyType::QuogPoints, 10}},
          {{20, 100}, {10, 60}, {-5, 30}, {-10, 10}})
        .ApplyToLocalSettings();
    World(WorldID::LevelTwo, 200, std::nullopt, {{25, 150}, {12, 90}, {-6, 45}, {-12, 15}}).ApplyToLocalSettings();
}

inline CurrencyDatabase SmallCurrencies() {
    CurrencyDatabase db;
    db.GameCurrencies = {{CurrencyType::Soft, 100, "soft", 0, nullptr},
                         {CurrencyType::Hard, 20, "hard", 1, nullptr},
                         {CurrencyType::QuogPoints, 0, "quog_points", 3, nullptr}};
    return db;
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears first as well as in TearDown, because a test outside this fixture may have left
        // process-wide state behind.
        ResetAll();
        // Only registers the loader. The lambda ignores its argument because ApplyToLocalSettings
        // takes no target, and the reset on the next line makes the next access load afresh.
        LocalSettings::SetLoader([](LocalSettings&) { LoadSmallGame(); });
        LocalSettings::ResetForTests();
        // A scene asset database, so nothing falls back on the data folder.
        engine::GameObject* object = engine::GameObject::Create("AssetDatabase");
        database = object->AddComponent<QuogAssetsDatabase>();
        database->CurrencyDB = SmallCurrencies();
    }
    void TearDown() override {
        ResetAll();
        // The loader outlives ResetForTests, as SetUp relies on, so it has to be removed
        // separately or later tests in the same program would load this small game.
        LocalSettings::SetLoader(nullptr);
    }

    static void ResetAll() {
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        LocalSettings::ResetForTests();
        // Assigning an empty value drops the callbacks a test installed; these may capture locals
        // of that test and must not be called once it has ended.
        CurrencyAnalyticsHooks::Installed() = {};
        ProgressHooks::Installed() = {};
        MetagameHooks::Installed() = {};
    }

    // Registers an arena template under the path and a step template that does nothing else.
    static void RegisterArenaTemplate(const std::string& path) {
        // The path is captured by value because the factory runs later, when the reference
        // parameter may no longer be valid.
        engine::Resources::RegisterTemplate(path, [path] {
            engine::GameObject* object = engine::GameObject::Create(path);
            object->AddComponent<ArenaBase>();
            return object;
        });
    }
    static void RegisterEmptyTemplate(const std::string& path) {
        engine::Resources::RegisterTemplate(path, [path] { return engine::GameObject::Create(path); });
    }

    // Asks for the instance on each call and keeps no pointer, so nothing stale is held across a
    // World::Reset. Progress() and Bank() go through here for the same reason.
    MetagameInfo& Meta() { return *MetagameInfo::Instance(); }
    PlayerProgressManager& Progress() { return Meta().PlayerProgress(); }
    CurrencyManager& Bank() { return Meta().GetCurrencyManager(); }

    // Set in SetUp and owned by the scene, not by the fixture; do not use it after ResetAll.
    QuogAssetsDatabase* database = nullptr;
};

} // namespace Tarvik::ProgressTests
