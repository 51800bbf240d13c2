// The first launch over the game's own data and settings: the save that a new player starts with.
#include <gtest/gtest.h>

#include <vector>

#include "app/GameMain.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

// Starts the metagame on the source tree's data with an emptied preference store, so the expected
// numbers are those of the game's own settings; a change to that data can fail this test without
// any change of code.
class GameDataProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        // The cache is cleared after the folder switch, so nothing loaded from the earlier folder
        // can answer for the new one.
        engine::Resources::ClearCache();
        LocalSettings::ResetForTests();
        InstallGameSettings();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::Resources::SetDataDir(previousDataDir);
    }
    // Initialised when the fixture is constructed, which GoogleTest does before SetUp, so it holds
    // the folder in use before the switch and TearDown can put it back.
    const std::filesystem::path previousDataDir = engine::Resources::DataDir();
};

TEST_F(GameDataProgressTest, NewPlayerStartsWithOriginTheFirstWorldAndTheStartingBalances) {
    MetagameInfo* info = MetagameInfo::Instance();
    const PlayerProgressManager& progress = info->PlayerProgress();
    const auto races = QuogLoadingInfo::GetQuogsIDs();
    ASSERT_EQ(races.size(), 14u);
    for (size_t i = 0; i < races.size(); ++i) {
        const bool starter = races[i] == QuogRaceID::Origin;
        // The unlock key is numbered by the type's position in the list, not by its enum value. A
        // default of -1 keeps a missing key apart from a stored 0, so locked types must have been
        // written too. In the level check -1 itself means locked, and 0 is the starter's first
        // level.
        EXPECT_EQ(engine::Prefs::GetInt("quog_unlock_" + std::to_string(i), -1), starter ? 1 : 0) << i;
        EXPECT_EQ(progress.GetQuogLevel(races[i]), starter ? 0 : -1) << engine::EnumName(races[i]);
    }
    const int worlds = WorldSettings::GetWorldsCount();
    ASSERT_EQ(worlds, 14);
    for (int i = 0; i < worlds; ++i) {
        // Fatal, as the next line dereferences the result.
        ASSERT_NE(progress.GetWorldProgress(i), nullptr);
        EXPECT_EQ(progress.GetWorldProgress(i)->worldId, WorldSettings::GetWorldIdByIndex(i));
    }
    EXPECT_EQ(progress.NumUnlockedWorlds(), 1);
    EXPECT_EQ(engine::Prefs::GetString(PreferenceKeys::PlayerPrefsVersion), "1.3sl");

    const CurrencyManager& bank = info->GetCurrencyManager();
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), 100);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Hard), 20);
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::QuogPoints), 0);
    EXPECT_EQ(bank.GetCurrencyAnalyticsID(CurrencyType::QuogPoints), "quog_points");
    EXPECT_EQ(bank.GetTextIconIndex(CurrencyType::QuogPoints), 3);
    ASSERT_NE(bank.GetSprite(CurrencyType::Hard), nullptr);
    EXPECT_EQ(bank.GetSprite(CurrencyType::Hard)->path, "UI/Currencies/Hard");

    // Origin's level 0 unlocks its first two spells; -1 stands for the saved level.
    const std::vector<SpellID> starting{SpellID::Offspring, SpellID::Grow};
    // The level checked above is 0, so the call without a level and the call with 0 must give the
    // same list.
    EXPECT_EQ(progress.GetUnlockedSpellsForQuog(QuogRaceID::Origin), starting);
    EXPECT_EQ(progress.GetUnlockedSpellsForQuog(QuogRaceID::Origin, 0), starting);
    EXPECT_GT(progress.GetUnlockedSpellsForQuog(QuogRaceID::Origin, 2).size(), starting.size());
}

} // namespace
} // namespace Tarvik
