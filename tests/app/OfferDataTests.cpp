// The shipped offer settings: read under the ids remote values override, and every product
// they sell exists in the store, the shop inventory and the reward catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/RewardInventory.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/sdk/StoreClient.h"
#include "meta/offers/OfferSettings.h"
#include "services/store/ShopInventory.h"

namespace Tarvik {
namespace {

// Reads the offer settings directly: the fixture sets up no world and no save, so the tests look
// at the data folder's content and not at a player's state.
class OfferDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        engine::Resources::ClearCache();
        LocalSettings::ResetForTests();
        InstallGameSettings();
    }
    void TearDown() override {
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::Resources::SetDataDir(previousDataDir);
    }
    // Taken at construction, before SetUp changes the folder.
    const std::filesystem::path previousDataDir = engine::Resources::DataDir();
};

TEST_F(OfferDataTest, SettingsSitUnderTheIdsAsSpelled) {
    using Keys::Type;
    // Spelled letter for letter as the settings spell them, matchesBeforeFisrtShow included; a
    // tidied spelling here would look up another id. The type goes with the id, since both are
    // handed to HasValue. Rare, LevelOne and Virus each stand as the one sample of their group.
    const std::vector<KeyInfo> ids = {{Type::Int, "offers.timedOffers.duration"},
                                      {Type::Int, "offers.timedOffers.prematurityNotificationOffset"},
                                      {Type::Int, "offers.timedOffers.matchesBeforeFisrtShow"},
                                      {Type::Int, "offers.timedOffers.matchesBeforeNextShow"},
                                      {Type::Float, "offers.timedOffers.rarities.Rare.discount"},
                                      {Type::String, "offers.timedOffers.rarities.Rare.gameItemId"},
                                      {Type::String, "offers.timedOffers.rarities.Rare.currencyType"},
                                      {Type::Int, "offers.timedOffers.rarities.Rare.currency"},
                                      {Type::String, "offers.worldsOffers.LevelOne.gameItemId"},
                                      {Type::Float, "offers.worldsOffers.LevelOne.milestonePercentage"},
                                      {Type::String, "offers.worldsOffers.LevelOne.quogRarity"},
                                      {Type::String, "offers.worldsOffers.LevelOne.currencyType"},
                                      {Type::Int, "offers.worldsOffers.LevelOne.currency"},
                                      {Type::Int, "offers.weights.Virus"}};
    const auto root = LocalSettings::GetEntry({Type::Entry, "offers"});
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ChildKeys(), (std::vector<std::string>{"weights", "worldsOffers", "timedOffers"})) << "in the written order";
    for (const KeyInfo& key : ids) {
        // The id is cut at its last dot: offers.weights.Virus gives the entry offers.weights and
        // the value name Virus. Every id in the list has a dot; one without would be taken whole
        // for both parts.
        const auto dot = key.id.rfind('.');
        const auto parent = LocalSettings::GetEntry({Type::Entry, key.id.substr(0, dot)});
        ASSERT_TRUE(parent) << key.id;
        EXPECT_TRUE(parent->HasValue({key.type, key.id.substr(dot + 1)})) << key.id;
    }
    EXPECT_GT(OfferSettings::GetTimedOfferMatchesBeforeFirstShow(), 0);
    // The offset must be shorter than the duration, so that duration minus offset stays above
    // zero.
    EXPECT_GT(OfferSettings::GetTimedOfferDuration(), OfferSettings::GetTimedOfferPrematurityNotificationOffset());
}

// Collects the product ids from both kinds of offer, then follows each one through the shop
// inventory, the store catalogue and the rewards.
TEST_F(OfferDataTest, EveryOfferProductIsSoldAndPaid) {
    std::vector<std::string> products;
    // A rarity with an empty id has no timed offer and is skipped.
    for (QuogRarity rarity : engine::EnumValues<QuogRarity>())
        if (const std::string id = OfferSettings::GetTimedOfferGameItemId(rarity); !id.empty()) {
            products.push_back(id);
            EXPECT_GT(OfferSettings::GetTimedOfferDiscount(rarity), 0.0f) << id;
            EXPECT_FALSE(OfferSettings::GetQuogsDistributionWeight(rarity).empty()) << "a timed offer of " << engine::EnumName(rarity) << " has types to draw";
        }
    for (WorldID world : engine::EnumValues<WorldID>())
        if (OfferSettings::HasWorldOffer(world)) {
            products.push_back(OfferSettings::GetWorldOfferGameItemId(world));
            // A world offer names a rarity, and the types to draw come from that rarity's weights.
            EXPECT_FALSE(OfferSettings::GetQuogsDistributionWeight(OfferSettings::GetWorldOfferRarity(world)).empty()) << engine::EnumName(world);
        }
    // Guards the loop below, which would pass with nothing to check. The count is of offers, as a
    // repeated id is kept.
    ASSERT_GE(products.size(), 4u);

    const auto catalogue = engine::StoreClient::LoadCatalogue("Store/StoreCatalogue");
    const auto inventory = ShopInventory::Load(ShopSettings::InventoryResourcePath);
    ASSERT_TRUE(inventory);
    const auto items = inventory->GetItemsForStore(AppStore::GooglePlay);
    const RewardInventory rewards = RewardInventory::Load("Settings/Rewards/RewardInventory");
    for (const std::string& id : products) {
        // Adds the id to the message of any check that fails in this pass.
        SCOPED_TRACE(id);
        // The success popup stays away from offers by their id.
        EXPECT_NE(id.find("offer"), std::string::npos);
        // A product has two names: the offer's id matches gameItemId in the inventory, and that
        // item's storeItemId is what the store catalogue lists.
        const auto item = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.gameItemId() == id; });
        // Fatal, since item is dereferenced next and a missing product would leave it at end().
        ASSERT_NE(item, items.end()) << "in the shop inventory";
        EXPECT_TRUE(std::any_of(catalogue.begin(), catalogue.end(), [&](const auto& p) { return p.id == item->storeItemId(); }))
            << "in the store catalogue";
        const auto pack = rewards.FindItemWithID(id);
        ASSERT_TRUE(pack) << "in the reward catalogue";
        EXPECT_TRUE(pack->isSpecialOffer) << "kept out of the price anchoring";
    }
}

} // namespace
} // namespace Tarvik
