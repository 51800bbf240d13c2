// The piggy bank's popup and menu button over the game's own data and store catalogue.
#include <gtest/gtest.h>

#include <string>

#include "PiggyScreenTestSupport.h"
#include "TableCases.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/AttentionMark.h"

namespace Tarvik::ScreenTests {
namespace {

// Puts the bank into a chosen state through OnMatchEnded, then checks what the popup and the menu
// button display. Passing false adds one battle's gain, and passing true fills the bank in a
// single call. The state is prepared before the screen opens, except in the reset test, which
// changes the bank under a button already on show. Buying runs through the shop started by the
// fixture and ends with the next tier in the same popup.
enum class Fill { Empty, Partly, Full, FullUnsold };

struct PopupCase {
    const char* name;
    Fill fill;
    bool buy, complete, timer, progress;
    // The filled share of the capacity, from 0 to 1.
    float slider;
    const char* amounts;
};

class PiggyPopupTest : public Tests::TableTest<PiggyScreenTest, PopupCase> {};

TEST_P(PiggyPopupTest, ShowsWhatTheBankHolds) {
    const PopupCase& c = GetParam();
    // Both come from the loaded tier, so the partly full case stays at a quarter: 200 / 10 / 4 is
    // 5 matches, and 5 gains of 10 make 50, shown as 0.25 on the slider.
    const int gain = Piggy().currentPiggyData().gainsPerBattle();
    const int capacity = Piggy().currentPiggyData().capacity();
    if (c.fill == Fill::Partly)
        for (int i = 0; i < capacity / gain / 4; ++i) Piggy().OnMatchEnded(false);
    // Points tier 0 at a product the catalogue does not hold, before the popup is set up. The bank
    // is still full, so the complete text and the timer show without the buy button.
    if (c.fill == Fill::FullUnsold)
        LocalSettings::Update(PiggyTierSettings::GetIAPKey(0), std::string("not_sold"), LocalSettings::UpdateMode::OnlyUpdate);
    if (c.fill == Fill::Full || c.fill == Fill::FullUnsold) Piggy().OnMatchEnded(true);
    PiggyBankPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const PiggyBankPopup::Parts& parts = popup->parts();
    EXPECT_EQ(Shown(parts.buyButton.Get()), c.buy);
    EXPECT_EQ(Shown(parts.completeText.Get()), c.complete);
    EXPECT_EQ(Shown(parts.timerPlate.Get()), c.timer);
    EXPECT_EQ(Shown(parts.progressGroup.Get()), c.progress);
    EXPECT_FLOAT_EQ(parts.slider->value(), c.slider);
    EXPECT_EQ(parts.progressText->text(), c.amounts);
    // Checked in the unfilled cases too, where the text is hidden but still kept up to date.
    EXPECT_EQ(parts.completeText->text(), std::string("<sprite=3> ") + c.amounts);
    // The countdown has a meaning only for a full bank, so its text is not compared otherwise.
    if (c.timer) {
        EXPECT_EQ(parts.timerText->text(), "3d 0h");
    }
    ASSERT_EQ(Count(PiggyBankController::kShownEvent), 1);
    EXPECT_EQ(Param(*Last(PiggyBankController::kShownEvent), "from"), "stage_selection_screen");
    EXPECT_EQ(Param(*Last(PiggyBankController::kShownEvent), "tier"), "0");
}

// The shipped Bronze bank: 10 a first place, 200 to fill, three days to expire.
const PopupCase kPopupCases[] = {
    {"empty", Fill::Empty, false, false, false, true, 0.0f, "0/200"},
    {"partly full", Fill::Partly, false, false, false, true, 0.25f, "50/200"},
    {"full", Fill::Full, true, true, true, false, 1.0f, "200/200"},
    {"full but not sold hides the buy button", Fill::FullUnsold, false, true, true, false, 1.0f, "200/200"},
};
INSTANTIATE_TEST_SUITE_P(, PiggyPopupTest, ::testing::ValuesIn(kPopupCases), Tests::CaseName{});

TEST_F(PiggyScreenTest, BuyingTheFullBankPaysItAndTheNextTierShows) {
    Piggy().OnMatchEnded(true);
    PiggyBankPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parts().priceText->text(), "USD 1.99");
    const int before = Bank().GetStoredAmount(CurrencyType::QuogPoints);
    Tap(popup->parts().buyButton.Get());
    // The purchase is confirmed by the store over some frames, not inside the tap.
    Frame(4);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::QuogPoints), before + 200);
    EXPECT_EQ(Piggy().currentPiggyData().tier(), 1);
    // The same object must still be there, because the checks below go on using this pointer.
    ASSERT_EQ(Popup(), popup) << "the popup stays, set up again";
    EXPECT_TRUE(Shown(popup->parts().progressGroup.Get()));
    EXPECT_FALSE(Shown(popup->parts().buyButton.Get()));
    EXPECT_EQ(popup->parts().progressText->text(), "0/500");
    ASSERT_EQ(Count(PiggyBankController::kPurchasedEvent), 1);
    const engine::AnalyticsParams& bought = *Last(PiggyBankController::kPurchasedEvent);
    // The report names the tier that was bought, although the bank has already moved on to tier 1.
    EXPECT_EQ(Param(bought, "tier"), "0");
    EXPECT_EQ(Param(bought, "qp"), "200");
    EXPECT_EQ(Param(bought, "from"), "pb_popup");
}

struct ButtonCase {
    const char* name;
    // Added to the activation count, so -1 is one match short and 0 is exactly enough.
    int matchesPlayed; // relative to the activation count
    bool full;
    bool shown, caption, timer, exclamation;
};

class PiggyButtonTest : public Tests::TableTest<PiggyScreenTest, ButtonCase> {};

TEST_P(PiggyButtonTest, TheMenuButtonFollowsTheBank) {
    const ButtonCase& c = GetParam();
    // Replaces the count written by SetUp, and does so before the screen opens.
    engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate() + c.matchesPlayed);
    if (c.full) Piggy().OnMatchEnded(true);
    Open();
    PiggyBankButton* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Shown(button), c.shown);
    // For a hidden button the remaining columns of the row are not checked.
    if (!c.shown) return;
    EXPECT_EQ(Shown(button->parts().piggyText.Get()), c.caption);
    EXPECT_EQ(Shown(button->parts().piggyTimer.Get()), c.timer);
    EXPECT_EQ(button->parts().exclamation->isShown(), c.exclamation);
}

// The caption and the countdown take turns: a filling bank has the caption, and a full one has the
// countdown and the badge.
const ButtonCase kButtonCases[] = {
    {"hidden before the activation count", -1, false, false, false, false, false},
    {"filling shows its caption", 0, false, true, true, false, false},
    {"full shows the countdown and the badge", 0, true, true, false, true, true},
};
INSTANTIATE_TEST_SUITE_P(, PiggyButtonTest, ::testing::ValuesIn(kButtonCases), Tests::CaseName{});

TEST_F(PiggyScreenTest, TheButtonSetsItselfUpAgainAfterAReset) {
    Piggy().OnMatchEnded(true);
    Open();
    ASSERT_TRUE(Button()->parts().exclamation->isShown());
    Piggy().ResetPiggy(false);
    // No frame runs after the reset, so the button has to update itself during that call.
    EXPECT_FALSE(Button()->parts().exclamation->isShown());
    EXPECT_TRUE(Shown(Button()->parts().piggyText.Get()));
}

} // namespace
} // namespace Tarvik::ScreenTests
