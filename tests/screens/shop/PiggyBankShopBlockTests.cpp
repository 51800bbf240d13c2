// The piggy bank's block in the shop's strip: present only while the bank is active, its card
// following the bank, and a purchase from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShopScreenTestSupport.h"
#include "TableCases.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "screens/piggy/PiggyBankShopItem.h"
#include "screens/shop/ShopBlocks.h"

namespace Tarvik::ScreenTests {
namespace {

// Runs the piggy bank's shop block on a real bank and the in-memory store. The fixture registers
// the bank's settings loader, hooks and shop block, and sets the match count to the activation
// threshold, so a test starts with an active bank unless it lowers the count. Tests then feed the
// bank with OnMatchEnded, open the shop on the bank's tab and compare the card with the bank's
// state.
class PiggyShopBlockTest : public ShopScreenTest {
protected:
    void SetUp() override {
        // The loader is in place before the base SetUp prepares the settings and boots the store,
        // and the threshold from the database is read only after that.
        RegisterSettingsLoader("Settings/PiggyDatabase", &PiggyBankDatabase::Load);
        ShopScreenTest::SetUp();
        PiggyBankController::InstallHooks();
        PiggyBankShopItem::RegisterBlock();
        engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate());
    }
    void TearDown() override {
        PiggyBankController::ResetForTests();
        // The block registry outlives a test. Left in, the block could join the strip of other
        // shop tests, which expect four tabs without it.
        ShopBlocks::Unregister(ShopTabId::PiggyBank);
        ShopManager::s_resetPiggyAfterPurchase = nullptr;
        ShopScreenTest::TearDown();
        RegisterSettingsLoader("Settings/PiggyDatabase", nullptr);
    }
    static PiggyBankController& Piggy() { return PiggyBankController::instance(); }
    static bool Present(const TabController* tabs) {
        // Held in a local so that begin and end belong to the same container.
        const auto present = tabs->presentTabs();
        return std::find(present.begin(), present.end(), ShopTabId::PiggyBank) != present.end();
    }
};

TEST_F(PiggyShopBlockTest, TheBlockIsInTheStripOnlyWhileTheBankIsActive) {
    engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate() - 1);
    EXPECT_FALSE(Present(Open()));
    // The first shop is dropped and the store booted again, because the strip is checked on a
    // newly built shop. The count is then exactly the threshold, which is enough to activate the
    // bank.
    engine::World::Reset();
    BootStore();
    engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate());
    TabController* tabs = Open(ShopTabId::PiggyBank);
    EXPECT_TRUE(Present(tabs));
    EXPECT_NE(One<PiggyBankShopItem>(), nullptr);
}

struct CardCase {
    const char* name;
    bool full;
    bool sold;
    // The whole text of the reward line, with the amount held and the amount that fills the bank;
    // the three flags below say which parts are visible.
    const char* reward;
    bool timer, buy, hint;
};

class PiggyCardTest : public Tests::TableTest<PiggyShopBlockTest, CardCase> {};

TEST_P(PiggyCardTest, TheCardShowsTheBank) {
    const CardCase& c = GetParam();
    // Points the first tier at a product id the store does not sell. The card then keeps its timer
    // when full but shows no buy button.
    if (!c.sold) LocalSettings::Update(PiggyTierSettings::GetIAPKey(0), std::string("not_sold"), LocalSettings::UpdateMode::OnlyUpdate);
    // Three matches at 10 each give the 30/200 of the first row. The call with true then takes the
    // bank from 30 straight to 200.
    for (int i = 0; i < 3; ++i) Piggy().OnMatchEnded(false);
    if (c.full) Piggy().OnMatchEnded(true);
    Open(ShopTabId::PiggyBank);
    const PiggyBankShopItem* card = One<PiggyBankShopItem>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parts().rewardText->text(), c.reward);
    EXPECT_EQ(Shown(card->parts().timerPlate.Get()), c.timer);
    EXPECT_EQ(Shown(card->parts().buyButton->gameObject()), c.buy);
    EXPECT_EQ(Shown(card->parts().hint.Get()), c.hint);
    if (c.buy) {
        EXPECT_EQ(card->parts().priceText->text(), "USD 1.99");
    }
}

// The shipped Bronze bank: 10 a first place, 200 to fill.
const CardCase kCardCases[] = {
    {"filling", false, true, "Reward:\n<sprite=3> 30/200", false, false, true},
    {"full", true, true, "Reward:\n<sprite=3> 200/200", true, true, false},
    {"full but not sold", true, false, "Reward:\n<sprite=3> 200/200", true, false, false},
};
INSTANTIATE_TEST_SUITE_P(, PiggyCardTest, ::testing::ValuesIn(kCardCases), Tests::CaseName{});

TEST_F(PiggyShopBlockTest, BuyingFromTheCardPaysOnceAndShowsTheNextTier) {
    Piggy().OnMatchEnded(true);
    Open(ShopTabId::PiggyBank);
    PiggyBankShopItem* card = One<PiggyBankShopItem>();
    ASSERT_NE(card, nullptr);
    const int before = Balance(CurrencyType::QuogPoints);
    card->OnBuyPressed();
    // The purchase needs a few frames to be answered and paid. The same card object is read
    // afterwards, so it has to refresh itself for the next tier.
    Frame(4);
    EXPECT_EQ(Balance(CurrencyType::QuogPoints), before + 200);
    EXPECT_EQ(Piggy().currentPiggyData().tier(), 1);
    EXPECT_EQ(card->parts().rewardText->text(), "Reward:\n<sprite=3> 0/500");
    EXPECT_FALSE(Shown(card->parts().buyButton->gameObject()));
    // rfind with position 0 tests for a prefix. Counting the lines, instead of looking for one,
    // catches a purchase that is reported twice.
    EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(),
                            [](const std::string& line) { return line.rfind("PIGGY_PIGGY_PURCHASED tier=0 qp=200", 0) == 0; }),
              1);
    EXPECT_NE(std::find_if(analytics.begin(), analytics.end(),
                           [](const std::string& line) { return line.find("from=shop_item") != std::string::npos && line.rfind("PIGGY_", 0) == 0; }),
              analytics.end());
}

} // namespace
} // namespace Tarvik::ScreenTests
