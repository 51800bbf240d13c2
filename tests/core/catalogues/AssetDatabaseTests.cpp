/*
 * Builds a small asset tree in a temporary folder and checks how the asset database turns it into
 * linked tutorials, currencies and rewards. The fixture writes a root asset that refers to the
 * others by path and plants a few bad entries, so one load exercises both the good data and the
 * error reports. Other tests cover the lifetime of the database instance: created on demand,
 * rebuilt after a world reset, and unique when scenes supply their own. The world is reset around
 * each fixture test because the instance is a component living in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/catalogues/MatchSettings.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::Json;

// The data folder is a member, so it exists before SetUp writes into it and is removed only after
// TearDown has reset the world.
class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        // The root holds only resource paths. Each catalogue is its own asset, and those assets in
        // turn refer to further ones by path.
        data.Write("AssetDatabase", {{"tutorialDatabase", "Settings/Tutorial/TutorialDatabase"},
                                     {"CurrencyDB", "Settings/Currencies/CurrencyDatabase"},
                                     {"rewardInventory", "Settings/Rewards/RewardInventory"}});
        data.Write("Settings/Tutorial/TutorialDatabase",
                   {{"tutorials", {"Settings/Tutorial/Stage", "Settings/Tutorial/Match", "Settings/Tutorial/Shop"}}});
        data.Write("Settings/Tutorial/Stage", {{"tutorialProcessor", "Tutorial/Stage"}, {"processorType", "StageSelectionScreen"}});
        data.Write("Settings/Tutorial/Match", {{"tutorialProcessor", "Tutorial/Match"},
                                               {"arena", "Arenas/Tutorial/0"},
                                               {"matchSettings", "Settings/Tutorial/FirstMatch"},
                                               {"processorType", "Gameplay"},
                                               {"ignoreResultScreen", true},
                                               {"forcedTrophiesWon", 12},
                                               {"forcedSoftCurrencyWon", 40}});
        data.Write("Settings/Tutorial/Shop", {{"processorType", "ShopScreen"}});
        // "Fireball" is no known spell. It sits between two valid names so the test can see that
        // only this entry is dropped.
        data.Write("Settings/Tutorial/FirstMatch", {{"numEnemies", 1},
                                                    {"spellsIdsAvailable", {"Grow", "Fireball", "Jump"}},
                                                    {"neededQuogsToWin", 30},
                                                    {"forcedPlayerStartingSpotIndex", 2},
                                                    {"quogPointMultiplicationRate", 2.5},
                                                    {"enemiesPool", {"Blob"}}});
        data.Write("Settings/Currencies/CurrencyDatabase",
                   {{"GameCurrencies", {"Settings/Currencies/Soft", "Settings/Currencies/Broken", "Settings/Currencies/Hard"}}});
        data.Write("Settings/Currencies/Soft", {{"CurrencyType", "Soft"}, {"StartingAmount", 100}, {"AnalyticsID", "soft"},
                                                {"TextIconIndex", 0}, {"Sprite", "UI/Soft"}});
        // Lacks CurrencyType on purpose and stands in the middle of the list, so dropping it must
        // not stop the entry after it from loading.
        data.Write("Settings/Currencies/Broken", {{"StartingAmount", 5}});
        data.Write("Settings/Currencies/Hard", {{"CurrencyType", "Hard"}, {"StartingAmount", 20}, {"TextIconIndex", 1}});
        // The second entry points to Settings/Rewards/Lost, which is never written.
        data.Write("Settings/Rewards/RewardInventory",
                   {{"rewardPacks", Json::array({{{"gameItemID", "coins_small"}, {"rewardPack", "Settings/Rewards/CoinsSmall"}},
                                                 {{"gameItemID", "lost"}, {"rewardPack", "Settings/Rewards/Lost"}}})}});
        // Reward types are given both as a name ("Currency") and as numbers (0 and 3), so both
        // spellings have to be understood.
        data.Write("Settings/Rewards/CoinsSmall",
                   {{"inGameName", "Pouch of coins"},
                    {"cardTemplate", "Shop/Cards/Coins"},
                    {"priceTier", 1},
                    {"isSpecialOffer", true},
                    {"itemsInPack", Json::array({{{"rewardType", "Currency"}, {"currencyType", "Soft"}, {"currencyAmount", 500}},
                                                 {{"rewardType", 0}, {"quogRaceID", "Ghost"}},
                                                 {{"rewardType", 3}, {"piggyTier", 2}}})}});
    }
    void TearDown() override { engine::World::Reset(); }

    testing::TempDataDir data;
};

// No object carries the database at this point, so the first Instance call has to create one from
// the "AssetDatabase" asset. The error log is captured from before that call, because the bad
// entries are reported during the load.
TEST_F(AssetDatabaseTest, InstanceFallsBackOnTheTemplateWithAllCatalogues) {
    LogCapture log;
    QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(QuogAssetsDatabase::Instance(), database);
    EXPECT_EQ(database->gameObject()->name(), "AssetDatabase");

    // Tutorial steps, in order, with their kind predicates and match settings.
    ASSERT_EQ(database->NumTutorialStages(), 3);
    const auto& steps = database->tutorialDatabase.tutorials;
    // One row per step, in the order of the tutorials list. None of the three is a creature
    // selection step, so that predicate has to be false throughout.
    const struct {
        bool stage, gameplay, quogs, shop;
    } kinds[] = {{true, false, false, false}, {false, true, false, false}, {false, false, false, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i]->IsStageSelectionTutorial(), kinds[i].stage) << i;
        EXPECT_EQ(steps[i]->IsGameplayTutorial(), kinds[i].gameplay) << i;
        EXPECT_EQ(steps[i]->IsQuogSelectionTutorial(), kinds[i].quogs) << i;
        EXPECT_EQ(steps[i]->IsShopTutorial(), kinds[i].shop) << i;
    }
    // The stage step names no match settings, which gives a null pointer rather than a default
    // object.
    EXPECT_EQ(steps[0]->matchSettings, nullptr);
    const TutorialSettings& match = *steps[1];
    EXPECT_EQ(match.arena->path, "Arenas/Tutorial/0");
    EXPECT_TRUE(match.ignoreResultScreen);
    EXPECT_EQ(match.forcedTrophiesWon, 12);
    EXPECT_EQ(match.forcedSoftCurrencyWon, 40);
    ASSERT_NE(match.matchSettings, nullptr);
    EXPECT_EQ(match.matchSettings->numEnemies, 1);
    // Three names go in and two spells come out. The log gives the position in the asset's list,
    // counted from zero, so "Fireball" is entry 1.
    EXPECT_EQ(match.matchSettings->spellsIdsAvailable, (std::vector<SpellID>{SpellID::Grow, SpellID::Jump}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "spellsIdsAvailable[1]"));
    EXPECT_EQ(match.matchSettings->neededQuogsToWin, 30);
    EXPECT_EQ(match.matchSettings->forcedPlayerStartingSpotIndex, 2);
    EXPECT_FLOAT_EQ(match.matchSettings->quogPointMultiplicationRate, 2.5f);
    EXPECT_EQ(match.matchSettings->enemiesPool, std::vector<QuogRaceID>{QuogRaceID::Blob});

    // Currencies: the one without a type is reported and left out.
    const auto& currencies = database->CurrencyDB.GameCurrencies;
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0].CurrencyType, CurrencyType::Soft);
    EXPECT_EQ(currencies[0].StartingAmount, 100);
    EXPECT_EQ(currencies[0].AnalyticsID, "soft");
    EXPECT_EQ(currencies[0].Sprite->path, "UI/Soft");
    // Hard is third in the asset but second here, since the entry without a type leaves no gap.
    // Code that looks a currency up by its position in the asset would therefore miss.
    EXPECT_EQ(currencies[1].CurrencyType, CurrencyType::Hard);
    EXPECT_EQ(currencies[1].TextIconIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/Currencies/Broken names no currency"));

    // Rewards: an entry whose pack is missing is left out.
    const auto& packs = database->rewardInventory.rewardPacks;
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].gameItemID, "coins_small");
    const RewardPack& pack = *packs[0].rewardPack;
    // The asset name is the last part of the path Settings/Rewards/CoinsSmall.
    EXPECT_EQ(pack.assetName, "CoinsSmall");
    EXPECT_EQ(pack.inGameName, "Pouch of coins");
    EXPECT_EQ(pack.cardTemplate->path, "Shop/Cards/Coins");
    EXPECT_TRUE(pack.isSpecialOffer);
    ASSERT_EQ(pack.itemsInPack.size(), 3u);
    EXPECT_EQ(pack.itemsInPack[0].rewardType, RewardType::Currency);
    EXPECT_EQ(pack.itemsInPack[0].currencyAmount, 500);
    // The number 0 in the asset reads as Quog, and the 3 below as PiggyBank. These values are part
    // of the data format, so renumbering the enum would change what existing assets mean.
    EXPECT_EQ(pack.itemsInPack[1].rewardType, RewardType::Quog);
    EXPECT_EQ(pack.itemsInPack[1].quogRaceID, QuogRaceID::Ghost);
    EXPECT_EQ(pack.itemsInPack[2].rewardType, RewardType::PiggyBank);
    EXPECT_EQ(pack.itemsInPack[2].piggyTier, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/Rewards/Lost"));
}

// The reset destroys the object behind the first pointer, and Instance has to notice that instead
// of returning it. The first pointer is not used after the reset, and it is not compared with the
// second either, because a new object may get the same address.
TEST_F(AssetDatabaseTest, DestroyedInstanceIsRebuilt) {
    QuogAssetsDatabase* first = QuogAssetsDatabase::Instance();
    ASSERT_NE(first, nullptr);
    engine::World::Reset();
    QuogAssetsDatabase* second = QuogAssetsDatabase::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->NumTutorialStages(), 3);
    EXPECT_EQ(QuogAssetsDatabase::Instance(), second);
}

// A database placed by a scene registers itself when the component is added, so Instance returns
// it and never builds the one from the asset. The first one registered wins, and a later one marks
// itself for destruction.
TEST_F(AssetDatabaseTest, FirstSceneInstanceIsRegisteredAndLaterOnesRemoved) {
    engine::GameObject* object = engine::GameObject::Create("SceneDatabase");
    QuogAssetsDatabase* scene = object->AddComponent<QuogAssetsDatabase>();
    EXPECT_EQ(QuogAssetsDatabase::Instance(), scene);
    // Zero rather than the fixture's three steps shows that the asset was not read.
    EXPECT_EQ(scene->NumTutorialStages(), 0); // nothing loaded into it

    LogCapture log;
    engine::GameObject* other = engine::GameObject::Create("Another");
    QuogAssetsDatabase* second = other->AddComponent<QuogAssetsDatabase>();
    // The component is still readable here, as it is only marked. It leaves its object during the
    // frame run below.
    EXPECT_TRUE(second->IsBeingDestroyed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A second asset database was created"));
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(QuogAssetsDatabase::Instance(), scene);
    EXPECT_EQ(other->GetComponent<QuogAssetsDatabase>(), nullptr);
}

// Parses an empty object directly, so it needs neither a data folder nor the fixture. The starting
// spot defaults to -1 because 0 would be a usable index.
TEST(MatchSettingsTest, AbsentFieldsKeepTheirDefaults) {
    const MatchSettings settings = MatchSettings::FromJson(Json::object(), "Empty");
    EXPECT_EQ(settings.numEnemies, 3);
    EXPECT_TRUE(settings.spellsIdsAvailable.empty());
    EXPECT_EQ(settings.neededQuogsToWin, 0);
    EXPECT_EQ(settings.forcedPlayerStartingSpotIndex, -1);
    EXPECT_FLOAT_EQ(settings.quogPointMultiplicationRate, 1.0f);
    EXPECT_TRUE(settings.enemiesPool.empty());
}

} // namespace
} // namespace Tarvik
