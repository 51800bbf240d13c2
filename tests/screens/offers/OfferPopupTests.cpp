/*
 * Opens the offer popup over a timed offer, a world offer or both, and checks its texts, its
 * analytics lines and what closes it. The offer has to be set up before the popup is opened, since
 * opening asks OffersManager for whatever is pending and gives null when both popups were already
 * shown. The tests then raise timer events, buy or close, and read the results from the managers,
 * the bank, the preferences and the logged lines. The rounding of the discount text is covered
 * apart, without any popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfferScreenTestSupport.h"
#include "TableCases.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/progress/PreferenceKeys.h"
#include "core/timers/TimersManager.h"
#include "engine/ui/Text.h"
#include "screens/offers/OfferPopup.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik::ScreenTests {
namespace {

using KEventManager::EventManager;

std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }
// A missing object counts as hidden, so a negative check alone does not prove that the part
// exists.
bool Visible(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The title comes from the loaded settings, so the expected reward text follows the game's data.
std::string QuogTitle(QuogRaceID race) { return LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(race)); }

struct DiscountCase {
    const char* name;
    float discount;
    const char* text;
};
// The text depends on the number alone, so the plain gtest base is enough and no screen is set up.
class DiscountTextTest : public Tests::TableTest<::testing::Test, DiscountCase> {};

TEST_P(DiscountTextTest, ShowsWholePercentsOverOff) { EXPECT_EQ(OfferView::DiscountText(GetParam().discount), GetParam().text); }

// 0.125 and 0.875 are exact in binary, so they give true halves: 12.5 goes down to 12 and 87.5 up
// to 88, both even. 0.35f is stored slightly under 0.35 and must still read 35, which cutting off
// the fraction could miss.
const DiscountCase kDiscountCases[] = {
    {"a third off and a bit", 0.35f, "35%\nOFF"},
    {"a half percent rounds to even down", 0.125f, "12%\nOFF"},
    {"a half percent rounds to even up", 0.875f, "88%\nOFF"},
    {"no discount", 0.0f, "0%\nOFF"},
};
INSTANTIATE_TEST_SUITE_P(, DiscountTextTest, ::testing::ValuesIn(kDiscountCases), Tests::CaseName{});

class OfferPopupTest : public OfferScreenTest {
protected:
    // The popup starts during the frame, so its texts can be read only after it. The pointer holds
    // until the popup closes.
    OfferPopup* Open() {
        OfferPopup* popup = OfferPopup::ShowPendingOffer(canvas);
        Frame();
        return popup;
    }
};

TEST_F(OfferPopupTest, ATimedOfferShowsItsTermsAndFollowsItsCountdown) {
    // 3 * 3600 + 20 * 60 is 12000 seconds, shown as "3h 20m".
    SaveTimedOffer(QuogRaceID::Virus, 3 * 3600 + 20 * 60);
    OfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The parts belong to the popup, so this reference must not be used after the countdown closes
    // it below.
    const OfferView::Parts& parts = popup->view().parts();
    EXPECT_EQ(TextOf(parts.timerText), "3h 20m");
    EXPECT_EQ(TextOf(parts.discountText), "50%\nOFF") << "the shipped Rare discount";
    EXPECT_EQ(TextOf(parts.priceText), "USD 2.99");
    EXPECT_EQ(TextOf(parts.rewardText), QuogTitle(QuogRaceID::Virus) + " quog\n<sprite=1> 30\n<sprite=0> 1000");
    EXPECT_TRUE(Visible(parts.timerPlate));
    EXPECT_TRUE(Visible(parts.discountPlate));
    EXPECT_EQ(parts.rarityStars->shownStars(), 2);
    EXPECT_TRUE(OffersManager::GetTimedOffer().popupShown);
    // Comparing the whole list also proves that the line was logged just once.
    EXPECT_EQ(Lines("OFFER_POPUP_SHOWN"),
              std::vector<std::string>{"OFFER_POPUP_SHOWN offer_type=timed_offer offer_content_id=Virus offer_id=offer_timed_rare offer_price=2.99"});

    GameEvents::TimerSecondsChanged tick;
    tick.timerId = TimerId::TimedOfferExpire;
    // 3570 seconds. The event is raised by hand, so it changes the shown text but not the offer's
    // real countdown.
    tick.secondsLeft = 59 * 60 + 30;
    EventManager::Instance().Raise(tick);
    EXPECT_EQ(TextOf(parts.timerText), TimersManager::Format(tick.secondsLeft, 2));
    tick.timerId = TimerId::PiggyBank;
    tick.secondsLeft = 5;
    EventManager::Instance().Raise(tick);
    EXPECT_EQ(TextOf(parts.timerText), TimersManager::Format(59 * 60 + 30, 2)) << "another countdown";

    // The countdown runs out: the offer ends and the popup with it.
    TimersManager::Instance()->Tick(3 * 3600 + 20 * 60 + 1);
    Frame();
    EXPECT_FALSE(OffersManager::IsTimedOfferActive());
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<OfferPopup>().empty());
    // Running out is logged as a plain close, the same result as when the player shuts the popup.
    EXPECT_EQ(Lines("OFFER_POPUP_PRESSED"),
              std::vector<std::string>{"OFFER_POPUP_PRESSED offer_type=timed_offer offer_content_id=Virus offer_id=offer_timed_rare offer_price=2.99 result=close"});
}

TEST_F(OfferPopupTest, BuyingFromThePopupPaysCountsAndCloses) {
    SaveTimedOffer(QuogRaceID::Virus, 3600);
    const int hard = Bank().GetStoredAmount(CurrencyType::Hard);
    const int soft = Bank().GetStoredAmount(CurrencyType::Soft);
    OfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup->view().parts().buyButton.Get());
    // Several frames let the purchase finish and the popup close.
    Frame(4);
    EXPECT_EQ(MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(QuogRaceID::Virus), 0);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Hard), hard + 30);
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), soft + 1000) << "the product's own pack";
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::OffersPurchased, 0), 1);
    EXPECT_FALSE(OffersManager::IsTimedOfferActive());
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<OfferPopup>().empty());
    const auto pressed = Lines("OFFER_POPUP_PRESSED");
    // A purchase also closes the popup, so two lines are logged, and the purchase has to come
    // first.
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_NE(pressed[0].find("result=purchase"), std::string::npos);
    EXPECT_NE(pressed[1].find("result=close"), std::string::npos);
}

TEST_F(OfferPopupTest, AWorldOfferHidesTheTimedPartsAndOutlivesItsOffer) {
    StartWorldOffer();
    OfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const OfferView::Parts& parts = popup->view().parts();
    EXPECT_FALSE(Visible(parts.timerPlate));
    EXPECT_FALSE(Visible(parts.discountPlate));
    // A world offer names a rarity and not a certain quog, and lists its coins before its gems.
    EXPECT_EQ(TextOf(parts.rewardText), "Rare quog\n<sprite=0> 2000\n<sprite=1> 20");
    EXPECT_EQ(TextOf(parts.priceText), "USD 1.99");
    EXPECT_TRUE(OffersManager::GetWorldOffer().popupShown);
    EXPECT_EQ(Lines("OFFER_POPUP_SHOWN"),
              std::vector<std::string>{"OFFER_POPUP_SHOWN offer_type=progression_offer offer_content_id=Rare offer_id=offer_world_rare offer_price=1.99"});
    // A timed offer takes its popup down when it ends; a world offer's popup stays open after its
    // offer is cleared.
    OffersManager::Instance().ClearWorldOffer();
    Frame();
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<OfferPopup>().size(), 1u);
}

TEST_F(OfferPopupTest, OneOfferPopupPerVisitTimedFirst) {
    SaveTimedOffer(QuogRaceID::Splitter, 3600);
    StartWorldOffer();
    OfferPopup* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->view().timedOffer());
    first->RequestClose();
    // The first popup has to be gone before the next visit asks for a pending offer.
    Frame();
    OfferPopup* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->view().worldOffer()) << "the world offer's popup on a later visit";
    second->RequestClose();
    Frame();
    EXPECT_EQ(Open(), nullptr) << "both shown in this run";
    // A new run shows the timed offer's popup once more, not the world offer's.
    OffersManager::ResetForTests();
    OfferPopup* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->view().timedOffer());
}

TEST_F(OfferPopupTest, WithoutVerifiedProductsThePriceStaysAsItIs) {
    // Dropping the products before the popup opens leaves no price to fill in. The placeholder
    // stays on the button and goes into the analytics line as well.
    ShopManager::ResetForTests();
    SaveTimedOffer(QuogRaceID::Virus, 3600);
    OfferPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->view().parts().priceText), "-.--");
    EXPECT_NE(Lines("OFFER_POPUP_SHOWN").front().find("offer_price=-.--"), std::string::npos);
}

} // namespace
} // namespace Tarvik::ScreenTests
