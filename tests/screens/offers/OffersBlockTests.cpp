/*
 * Exercises the shop's offers block against the offers that OffersManager holds. A test starts a
 * timed offer, a world offer or neither, opens the shop asking for the Offers tab, then reads the
 * tabs and the block's cards. Some tests end, replace or buy an offer while the shop is open, and
 * run a few frames before reading the screen again. The manager is shared state, so offers must be
 * started before Open for the block to be there at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OfferScreenTestSupport.h"
#include "core/progress/PreferenceKeys.h"
#include "screens/offers/OffersBlock.h"

namespace Tarvik::ScreenTests {
namespace {

class OffersBlockTest : public OfferScreenTest {
protected:
    // A timed offer as the shipped settings make it: a Rare type.
    static void StartTimedOffer() {
        Offers().CreateTimedOffer();
        // A failed ASSERT leaves only this helper: the calling test still runs on.
        ASSERT_TRUE(OffersManager::IsTimedOfferActive());
    }
    // A larger y is higher up in the block, which is why the timed card is expected to have the
    // greater value.
    static float TopOf(const OfferItem* card) { return card->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; }
    static bool HasTab(const TabController* tabs, ShopTabId tab) {
        const auto present = tabs->presentTabs();
        return std::find(present.begin(), present.end(), tab) != present.end();
    }
};

TEST_F(OffersBlockTest, NoOfferNoOffersTab) {
    TabController* tabs = Open(ShopTabId::Offers);
    EXPECT_FALSE(HasTab(tabs, ShopTabId::Offers));
    EXPECT_EQ(One<OffersBlock>(), nullptr);
}

TEST_F(OffersBlockTest, BothOffersTimedCardFirstAndEachEndingTakesItsCard) {
    StartTimedOffer();
    StartWorldOffer();
    TabController* tabs = Open(ShopTabId::Offers);
    ASSERT_TRUE(HasTab(tabs, ShopTabId::Offers));
    EXPECT_EQ(tabs->selectedTabId(), ShopTabId::Offers);
    OffersBlock* block = One<OffersBlock>();
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->timedCard(), nullptr);
    ASSERT_NE(block->worldCard(), nullptr);
    EXPECT_TRUE(block->timedCard()->view().timedOffer());
    EXPECT_TRUE(block->worldCard()->view().worldOffer());
    EXPECT_GT(TopOf(block->timedCard()), TopOf(block->worldCard())) << "timed first";
    // Read while the timed card still exists; after the clear there is no card left to measure.
    const float top = TopOf(block->timedCard());

    Offers().ClearTimedOffer();
    Frame(2);
    EXPECT_EQ(block->timedCard(), nullptr);
    ASSERT_NE(block->worldCard(), nullptr);
    EXPECT_EQ(TopOf(block->worldCard()), top) << "the world card moves up";
    EXPECT_TRUE(HasTab(tabs, ShopTabId::Offers)) << "one offer left";

    Offers().ClearWorldOffer();
    Frame(2);
    EXPECT_FALSE(HasTab(tabs, ShopTabId::Offers));
    EXPECT_EQ(One<OffersBlock>(), nullptr);
}

TEST_F(OffersBlockTest, AReplacedWorldOfferKeepsTheBlockWithItsNewCard) {
    StartWorldOffer();
    TabController* tabs = Open(ShopTabId::Offers);
    OffersBlock* block = One<OffersBlock>();
    ASSERT_NE(block, nullptr);
    // The block pointer taken before the change is used again below, so the test also needs the
    // same block to survive the replacement.
    StartWorldOffer(WorldID::LevelThree);
    Frame(2);
    EXPECT_TRUE(HasTab(tabs, ShopTabId::Offers));
    ASSERT_NE(block->worldCard(), nullptr);
    EXPECT_EQ(block->worldCard()->view().worldOffer()->worldId, WorldID::LevelThree);
    EXPECT_EQ(block->worldCard()->view().worldOffer()->quogRarity, QuogRarity::Epic);
}

TEST_F(OffersBlockTest, BuyingFromTheCardPaysAndTakesTheCardAway) {
    StartTimedOffer();
    // The race has to be read first, because the purchase ends the offer that names it.
    const QuogRaceID race = OffersManager::GetCurrentOfferQuog();
    const int hard = Balance(CurrencyType::Hard);
    Open(ShopTabId::Offers);
    OffersBlock* block = One<OffersBlock>();
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->timedCard(), nullptr);
    block->timedCard()->OnPurchaseButtonPressed();
    Frame(4);
    EXPECT_EQ(Progress().GetQuogLevel(race), 0);
    // The offer hands out hard currency, so the balance goes up by the amount set for a Rare type.
    EXPECT_EQ(Balance(CurrencyType::Hard), hard + OfferSettings::GetTimedOfferCurrencyAmount(QuogRarity::Rare));
    EXPECT_FALSE(OffersManager::IsTimedOfferActive());
    EXPECT_EQ(One<OffersBlock>(), nullptr) << "its only card gone, the block leaves";
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::OffersPurchased, 0), 0) << "counted for the popup only";
    // The recorded lines hold text parameters only, and their order is not relied on.
    EXPECT_TRUE(std::any_of(analytics.begin(), analytics.end(), [](const std::string& line) {
        return line.rfind("SHOP_PURCHASE_STARTED", 0) == 0 && line.find("from=offer_shop_item") != std::string::npos &&
               line.find("offer_content=") != std::string::npos;
    }));
}

} // namespace
} // namespace Tarvik::ScreenTests
