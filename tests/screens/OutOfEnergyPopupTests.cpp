// The energy popup's endings: each closes it once and reports once, pays only what it gives.
#include <gtest/gtest.h>

#include "StageSelectionTestSupport.h"
#include "TableCases.h"
#include "engine/ui/Text.h"

namespace Tarvik::ScreenTests {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// Opens the energy popup the way a player meets it, by tapping Play with no energy, then ends it
// by a tap, a drag or a video reward event. The tests compare three things afterwards: the
// analytics events, the energy and the gems. Raise sends the event without running a frame, so a
// test that checks whether the popup closed has to run frames itself. Gems and service hooks are
// set before OpenPopup, so that the popup opens with them in place.
class EnergyPopupTest : public StageSelectionTest {
protected:
    // The popup as Play opens it, with no energy left.
    OutOfEnergyPopup* OpenPopup() {
        // Set before the screen opens; the zero is what makes the tap on Play bring up this popup.
        SetEnergy(0);
        Open();
        Tap(PlayButton());
        Frame();
        OutOfEnergyPopup* popup = EnergyPopup();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static engine::Vector2 Outside(const OutOfEnergyPopup* popup) {
        const engine::ui::Rect area = popup->area()->screenRect();
        // Centred on the area's width and 40 units past its yMin edge, so the point misses the
        // popup's area.
        return {area.center().x, area.yMin() - 40};
    }
    static void Raise(AdsPlacement placement) {
        GameEvents::RewardedVideoRewarded e;
        e.placement = placement;
        KEventManager::EventManager::Instance().Raise(e);
    }
    int Gems() { return Bank().GetStoredAmount(CurrencyType::Hard); }
};

TEST_F(EnergyPopupTest, ItShowsTheRefillPriceAndReportsItselfWithTheEnergy) {
    OutOfEnergyPopup* popup = OpenPopup();
    EXPECT_EQ(popup->refillPriceText()->text(), "<sprite=1> 10");
    ASSERT_EQ(Count("ENERGY_POPUP_SHOWN"), 1);
    const engine::AnalyticsParams& shown = *Last("ENERGY_POPUP_SHOWN");
    EXPECT_EQ(Param(shown, "ads_energy"), "2");
    EXPECT_EQ(Param(shown, "refill_energy"), "5");
    EXPECT_EQ(Param(shown, "refill_price"), "10");
    EXPECT_EQ(Param(shown, "refill_currency"), "Hard");
    // No video hooks are installed in this test.
    EXPECT_FALSE(popup->adsButton()->gameObject()->activeSelf()) << "no videos: no video button";
}

enum class Gesture { CloseButton, PressOutside, OutsideThenCloseButton, Refill, FullThenRefill, Video };

struct EndingCase {
    const char* name;
    Gesture gesture;
    int gems;            // before
    // An empty string stands for a gesture that does not end the popup, and the test reads its
    // first character to decide what to expect.
    const char* result;  // the one ENERGY_POPUP_PRESSED result; empty: none, and the popup stays
    int energyAfter;
    int gemsAfter;
};

class EnergyPopupEndingTest : public TableTest<EnergyPopupTest, EndingCase> {};

TEST_P(EnergyPopupEndingTest, EndsOnceAndPaysOnlyWhatItGives) {
    const EndingCase& c = GetParam();
    // Done before the popup opens, because the price check on a refill depends on this amount.
    Bank().SetBalance(CurrencyType::Hard, c.gems);
    OutOfEnergyPopup* popup = OpenPopup();
    // Kept as a point while the popup is certainly alive, since the drag case needs it after the
    // press outside.
    const engine::Vector2 close = CentreOf(popup->CloseButton());
    switch (c.gesture) {
    case Gesture::CloseButton: Tap(close); break;
    case Gesture::PressOutside: Tap(Outside(popup)); break;
    case Gesture::OutsideThenCloseButton:
        // One gesture reaching both paths: the press outside, the release on the close button.
        Press(Outside(popup));
        Move(close);
        Release(close);
        break;
    case Gesture::Refill: Tap(popup->refillButton()); break;
    case Gesture::FullThenRefill:
        SetEnergy(Energy().maxEnergy()); // the meter filled while the popup was open
        Tap(popup->refillButton());
        break;
    case Gesture::Video: Raise(AdsPlacement::Energy); break;
    }
    // Gives the closing time to complete before the popup is looked up again.
    Frame(2);
    // Both sides are booleans, so this fails for a popup that stayed after a result as well as for
    // one that vanished without reporting.
    EXPECT_EQ(EnergyPopup() == nullptr, *c.result != '\0') << "closed exactly when it ended";
    const int pressed = Count("ENERGY_POPUP_PRESSED");
    EXPECT_EQ(pressed, *c.result ? 1 : 0);
    // Last is dereferenced below, so it is read only when an event was counted.
    if (pressed == 1) {
        EXPECT_EQ(Param(*Last("ENERGY_POPUP_PRESSED"), "result"), c.result);
    }
    EXPECT_EQ(Energy().currentEnergy(), c.energyAfter);
    EXPECT_EQ(Gems(), c.gemsAfter);
}

// The popup opens at 0 energy and a refill costs 10 gems: 20 gems become 10 and the energy 5,
// while 9 gems do not cover it and leave the popup open. If the meter has filled meanwhile, the
// refill button reports "close" and takes no gems. The video adds 2.
const EndingCase kEndingCases[] = {
    {"the close button", Gesture::CloseButton, 20, "close", 0, 20},
    {"a press outside", Gesture::PressOutside, 20, "close", 0, 20},
    {"outside then onto the close button", Gesture::OutsideThenCloseButton, 20, "close", 0, 20},
    {"a paid refill", Gesture::Refill, 20, "refill", 5, 10},
    {"a refill the gems do not cover", Gesture::Refill, 9, "", 0, 9},
    {"a refill of a meter already full", Gesture::FullThenRefill, 20, "close", 5, 20},
    {"the video's reward", Gesture::Video, 20, "ads", 2, 20},
};
INSTANTIATE_TEST_SUITE_P(, EnergyPopupEndingTest, ::testing::ValuesIn(kEndingCases), CaseName{});

TEST_F(EnergyPopupTest, TheVideosRewardIsReportedWithTheEnergyBeforeIt) {
    OpenPopup();
    // With 4 of 5 energy there is room for one, so the video's usual 2 is reported as 1 and the
    // meter stops at 5.
    Energy().AddEnergy(4); // regained while the popup was open: room for one more
    Raise(AdsPlacement::Energy);
    // Checked with no frame in between, so the report has to be made while the event is being
    // raised.
    ASSERT_EQ(Count("ENERGY_POPUP_PRESSED"), 1);
    EXPECT_EQ(Param(*Last("ENERGY_POPUP_PRESSED"), "ads_energy"), "1") << "what was missing before the reward";
    EXPECT_EQ(Energy().currentEnergy(), 5);
}

TEST_F(EnergyPopupTest, AVideoOfAnotherPlacementLeavesItOpen) {
    OpenPopup();
    Raise(AdsPlacement::MainScreen);
    Frame();
    EXPECT_NE(EnergyPopup(), nullptr);
    EXPECT_EQ(Count("ENERGY_POPUP_PRESSED"), 0);
}

TEST_F(EnergyPopupTest, WithVideosTheVideoButtonAsksForTheEnergyPlacement) {
    std::vector<AdsPlacement> shown;
    ServiceHooks::Installed().IsVideoAvailable = [](AdsPlacement) { return true; };
    ServiceHooks::Installed().ShowVideo = [&shown](AdsPlacement p, std::function<void(bool)>) { shown.push_back(p); };
    OutOfEnergyPopup* popup = OpenPopup();
    ASSERT_TRUE(popup->adsButton()->gameObject()->activeSelf());
    Tap(popup->adsButton());
    EXPECT_EQ(shown, std::vector<AdsPlacement>{AdsPlacement::Energy});
    EXPECT_NE(EnergyPopup(), nullptr) << "open until the reward comes";
}

TEST_F(EnergyPopupTest, ItsListenerEndsWithIt) {
    OutOfEnergyPopup* popup = OpenPopup();
    Tap(popup->CloseButton());
    Frame(2);
    ASSERT_EQ(EnergyPopup(), nullptr);
    Raise(AdsPlacement::Energy); // would reach the destroyed popup
    EXPECT_EQ(Energy().currentEnergy(), 0);
    // The one event counted is from the close button; a second would mean the closed popup had
    // still answered the reward.
    EXPECT_EQ(Count("ENERGY_POPUP_PRESSED"), 1);
}

} // namespace
} // namespace Tarvik::ScreenTests
