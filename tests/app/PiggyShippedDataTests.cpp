// The piggy bank's tiers as shipped: each tier's product is sold by the store, configured in
// the shop's inventory and pays that very tier.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameMain.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/StoreClient.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "meta/shop/ShopManager.h"

namespace Tarvik {
namespace {

// Runs against the shipped data with a store that answers each purchase with success. The resets
// clear process-wide state on both sides of a test, so neither an earlier game nor this one leaks
// into the next.
class PiggyShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A game run before this one in the process leaves its shop and store behind.
        PiggyBankController::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        // Comes after the change of directory, so that assets cached from the earlier one are not
        // served in place of the shipped files.
        engine::Resources::ClearCache();
        LocalSettings::ResetForTests();
        InstallGameSettings();
        auto& store = engine::StoreClient::Instance();
        // The store gets its catalogue before the shop manager is first asked for, and a few
        // frames then run before the test body looks up its products.
        store.Configure(engine::StoreClient::LoadCatalogue("Store/StoreCatalogue"), "");
        store.SetDefaultOutcome(engine::StoreOutcome::Succeed);
        ShopManager::Instance();
        for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        PiggyBankController::ResetForTests();
        ShopManager::ResetForTests();
        engine::StoreClient::ResetForTests();
        engine::World::Reset();
        engine::Prefs::DeleteAll();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::Resources::SetDataDir(previousDataDir);
    }
    // Initialised when the fixture is constructed, which is before SetUp changes the directory, so
    // it holds the value TearDown has to put back.
    const std::filesystem::path previousDataDir = engine::Resources::DataDir();
};

TEST_F(PiggyShippedDataTest, EveryTierIsSoldAndPaysItsOwnCapacity) {
    const int tiers = LocalSettings::GetInt(PiggyBankDatabase::GetNumTiersKey());
    // With zero tiers the loop would run no checks and the test would pass, so this stops it.
    ASSERT_GT(tiers, 0);
    for (int tier = 0; tier < tiers; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        EXPECT_GT(LocalSettings::GetInt(PiggyTierSettings::GetCapacityKey(tier)), 0);
        EXPECT_GT(LocalSettings::GetInt(PiggyTierSettings::GetGainsPerBattleKey(tier)), 0);
        EXPECT_GT(LocalSettings::GetInt(PiggyTierSettings::GetExpirationSecondsKey(tier)), 0);
        const std::string gameItemId = LocalSettings::GetString(PiggyTierSettings::GetIAPKey(tier));
        const auto product = ShopManager::GetShopItemDataFromGameItemID(gameItemId);
        // Fatal, unlike the checks around it, because the next line dereferences the product.
        ASSERT_NE(product, nullptr) << gameItemId << " is not a verified product";
        EXPECT_NE(engine::StoreClient::Instance().FindProduct(product->storeItemId()), nullptr);
        const auto pack = ShopManager::GetRewardPack(gameItemId);
        ASSERT_NE(pack, nullptr) << gameItemId << " has no reward pack";
        // Exactly one reward: an empty pack would make the index below invalid, and a second
        // reward would go unchecked.
        ASSERT_EQ(pack->itemsInPack.size(), 1u);
        EXPECT_EQ(pack->itemsInPack[0].rewardType, RewardType::PiggyBank);
        // If tiers 0 and 1 had their products swapped, each would still be sold and pay a piggy
        // bank; only this line would fail, for both.
        EXPECT_EQ(pack->itemsInPack[0].piggyTier, tier);
    }
    EXPECT_GT(PiggyBankDatabase::MatchesToActivate(), 0);
    EXPECT_GT(LocalSettings::GetInt(PiggyBankDatabase::GetSecondsToExpireNotificationKey()), 0);
}

} // namespace
} // namespace Tarvik
