// The popup after a main-screen video: how many more videos it offers for each sequence
// length, what it pays, and how it leaves the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageSelectionTestSupport.h"
#include "TableCases.h"
#include "engine/ui/Text.h"
#include "screens/stages/AdsResultPopup.h"
#include "services/ads/AdsSettings.h"

namespace Tarvik::ScreenTests {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// Drives the popup by raising rewarded-video events instead of playing videos. SetUp opens the
// stage selection, and Reward raises the event for a placement and runs a frame, so a test can
// check the bank, the popup and the offer count straight after it. A MainScreen reward opens the
// popup, and later AdsResultPopup rewards advance its counter until the sequence length is
// reached. Tests that need another length must write the setting before the first reward.
class AdsResultTest : public StageSelectionTest {
protected:
    void SetUp() override {
        StageSelectionTest::SetUp();
        Open();
    }
    static void Reward(AdsPlacement placement) {
        GameEvents::RewardedVideoRewarded e;
        e.placement = placement;
        KEventManager::EventManager::Instance().Raise(e);
        Frame();
    }
    static AdsResultPopup* Popup() {
        // A popup whose destruction has begun can still be found, so it is skipped; null therefore
        // means no live popup.
        for (AdsResultPopup* popup : engine::FindObjectsOfType<AdsResultPopup>())
            if (!popup->gameObject()->IsBeingDestroyed()) return popup;
        return nullptr;
    }
    static int Soft() { return Bank().GetStoredAmount(CurrencyType::Soft); }
};

TEST_F(AdsResultTest, TheMainScreensVideoPaysAndOpensThePopup) {
    // Read before the Energy reward, so the sum below would also expose soft currency paid for the
    // wrong placement.
    const int soft = Soft();
    Reward(AdsPlacement::Energy);
    EXPECT_EQ(Popup(), nullptr);
    Reward(AdsPlacement::MainScreen);
    EXPECT_EQ(Soft(), soft + 50);
    AdsResultPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->counter(), 1);
    EXPECT_EQ(popup->gameObject()->transform().parent()->gameObject()->name(), "PopupCanvas");
    EXPECT_EQ(popup->rewardText()->text(), "You received 50 <sprite=0>\nBut you can get 50 <sprite=0> more!");
    EXPECT_EQ(popup->moreText()->text(), "More <sprite=0>");
    EXPECT_EQ(Count("ADS_AD_OFFERED"), 1) << "the popup's offer (no videos are installed for the main screen's button)";
}

struct SequenceCase {
    const char* name;
    int sequenceLength;
    // The main screen's video counts as the first, so this is the length less one and not below
    // zero: 3 gives 2, while 0 and 1 both give 0.
    int extraRewards; // paid by the popup beyond the main screen's first
};

class SequenceTest : public TableTest<AdsResultTest, SequenceCase> {};

TEST_P(SequenceTest, ThePopupNeverOffersMoreThanTheSequenceLength) {
    const SequenceCase& c = GetParam();
    LocalSettings::Update(AdsSettings::GetMainScreenPlacementSequenceLengthKey(), c.sequenceLength,
                          LocalSettings::UpdateMode::OnlyUpdate);
    Reward(AdsPlacement::MainScreen);
    AdsResultPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Taken after the popup has opened, so an offer made on opening is left out of the difference
    // checked at the end.
    const int offeredBefore = Count("ADS_AD_OFFERED");
    const int soft = Soft();
    // Far more videos than the sequence has, each of its own placement.
    for (int i = 0; i < c.sequenceLength + 3; ++i) {
        // With length 3 this placement is rewarded six times, yet two of them pay and the counter
        // stops at 3.
        Reward(AdsPlacement::AdsResultPopup);
        Reward(AdsPlacement::ResultScreen); // another placement: ignored
    }
    EXPECT_EQ(Soft(), soft + 50 * c.extraRewards);
    EXPECT_EQ(popup->counter(), 1 + c.extraRewards);
    EXPECT_FALSE(popup->adsButton()->gameObject()->activeSelf());
    // With the video button gone, the OK button has no horizontal offset from its anchor.
    EXPECT_EQ(popup->OkButton()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0);
    EXPECT_EQ(popup->rewardText()->text(), "You received 50 <sprite=0>");
    // Offered once per reward that still leaves one to come.
    EXPECT_EQ(Count("ADS_AD_OFFERED") - offeredBefore, std::max(0, c.extraRewards - 1));
}

const SequenceCase kSequenceCases[] = {
    {"length 0", 0, 0},
    {"length 1", 1, 0},
    {"length 2", 2, 1},
    {"length 3", 3, 2},
};
INSTANTIATE_TEST_SUITE_P(, SequenceTest, ::testing::ValuesIn(kSequenceCases), CaseName{});

TEST_F(AdsResultTest, ALengthOfOneShowsNoMoreButtonFromTheStart) {
    LocalSettings::Update(AdsSettings::GetMainScreenPlacementSequenceLengthKey(), 1, LocalSettings::UpdateMode::OnlyUpdate);
    // Taken before the popup exists, unlike in the sequence test, so that an offer made on opening
    // would be caught.
    const int offered = Count("ADS_AD_OFFERED");
    Reward(AdsPlacement::MainScreen);
    AdsResultPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->adsButton()->gameObject()->activeSelf());
    EXPECT_EQ(Count("ADS_AD_OFFERED"), offered) << "nothing more is offered";
}

// The length is not overridden here, so this also pins the loaded setting: the button survives
// counter values 1 and 2 and goes at 3.
TEST_F(AdsResultTest, WithThreeTheButtonGoesAfterTwoMoreRewards) {
    Reward(AdsPlacement::MainScreen);
    AdsResultPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->adsButton()->gameObject()->activeSelf());
    Reward(AdsPlacement::AdsResultPopup);
    EXPECT_EQ(popup->counter(), 2);
    EXPECT_TRUE(popup->adsButton()->gameObject()->activeSelf());
    Reward(AdsPlacement::AdsResultPopup);
    EXPECT_EQ(popup->counter(), 3);
    EXPECT_FALSE(popup->adsButton()->gameObject()->activeSelf());
}

} // namespace
} // namespace Tarvik::ScreenTests
