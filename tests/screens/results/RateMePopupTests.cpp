// The rate prompt after a claim: when it is due, what each button stores and reports, the store
// link and its identifier check, and one close (one scene load) per gesture.
#include <gtest/gtest.h>

#include "ResultTestSupport.h"
#include "TableCases.h"
#include "core/progress/PreferenceKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "screens/results/RateMePopup.h"

namespace Tarvik::ResultTests {
namespace {
using Tests::CaseName;
using Tests::TableTest;

// Takes a lost match through to the claim, the point where the prompt either opens or lets the
// next scene load.
class RateMeTest : public ResultTest {
protected:
    // Matches enough for the prompt after any result, with no prompt shown yet.
    static void MakeDue() { engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, 50); }

    // A lost match's screen, claimed: answers the prompt that opened, or null.
    RateMePopup* Claim() {
        Standings(3, 1);
        Meta().PlayerProgress().OnMatchCompleted(1, false);
        EndGameController* screen = Show();
        // Drops what the credit and the screen reported, leaving only the events from the claim
        // onwards.
        events.clear();
        Press(screen->m_claimButton.Get());
        Frame(); // the prompt starts
        return engine::FindObjectOfType<RateMePopup>();
    }
};

// MakeDue is not called, so the match count stays as the set-up left it. The claim must then lead
// to one load and no event.
TEST_F(RateMeTest, NotDueTheClaimGoesStraightOn) {
    RateMePopup* popup = Claim();
    EXPECT_EQ(popup, nullptr);
    Frame(2);
    EXPECT_EQ(bootLoads, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(RateMeTest, DueThePromptShowsUnderThePopupCanvasWithTheTextsAndIsCounted) {
    MakeDue();
    RateMePopup* popup = Claim();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->transform().parent()->gameObject()->name(), "PopupCanvas");
    EXPECT_EQ(popup->m_popupText->text(), LocalSettings::GetString(Keys::Popup::RateMe::popupText));
    EXPECT_EQ(popup->m_buttonText->text(), LocalSettings::GetString(Keys::Popup::RateMe::buttonText));
    EXPECT_FALSE(popup->m_popupText->text().empty());
    // The fallback values 0 and -1 differ from the expected 1 and 0, so a key that was never
    // written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::RateMePopupShownCount, 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::RateMePopupShownAgo, -1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"RATEME_POPUP_SHOWN"}));
    // The same two frames are enough for the load in the test where no prompt is due, so a load
    // that did not wait would show up here.
    Frame(2);
    EXPECT_EQ(bootLoads, 0) << "the next scene waits for the prompt";
}

// One press of one button, with the application's identifier and the system's answer that decide
// its outcome.
struct RateCase {
    const char* name;
    bool rate;                // the rate button, else the other one
    const char* applicationId;
    bool storeOpens;          // what the system answers when asked to open the link
    const char* linkOpened;   // null: nothing is opened
    bool rated;
};

class RateMePathTest : public TableTest<RateMeTest, RateCase> {};

// Rated is stored only if a link was built and the system opened it. When the store fails, the
// link is still recorded as asked for but nothing is stored; with a refused identifier, not even
// the request is made.
TEST_P(RateMePathTest, StoresRatedOnlyWhenTheStorePageOpened) {
    const RateCase& c = GetParam();
    engine::Application::SetIdentifier(c.applicationId);
    storeOpens = c.storeOpens;
    MakeDue();
    RateMePopup* popup = Claim();
    ASSERT_NE(popup, nullptr);
    // Removes the prompt's own shown event, so that the press is the only one left to compare.
    events.clear();
    Press(c.rate ? popup->m_okButton.Get() : popup->m_dontRateButton.Get());

    if (c.linkOpened)
        EXPECT_EQ(openedLinks, (std::vector<std::string>{c.linkOpened}));
    else
        EXPECT_TRUE(openedLinks.empty());
    // HasKey tells a key that was never written from one stored as 0, which GetInt with its
    // default cannot.
    EXPECT_EQ(engine::Prefs::HasKey(PreferenceKeys::RateMePopupRated), c.rated);
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::RateMePopupRated, 0), c.rated ? 1 : 0);
    // The event names the button and not the outcome: a refused link or a failing store still
    // reports rate.
    EXPECT_EQ(events, (std::vector<std::string>{std::string("RATEME_POPUP_PRESSED result=") + (c.rate ? "rate" : "close")}));
    // Whatever became of the link, the prompt goes away and the next scene loads once.
    Frame(3);
    EXPECT_EQ(bootLoads, 1);
    EXPECT_EQ(engine::FindObjectOfType<RateMePopup>(), nullptr);
}

const RateCase kRateCases[] = {
    {"rate, the store opens", true, "com.tarvik.quogs", true, "market://details?id=com.tarvik.quogs", true},
    {"rate, the store fails", true, "com.tarvik.quogs", false, "market://details?id=com.tarvik.quogs", false},
    {"rate, an identifier with a shell command", true, "com.tarvik.quogs;rm -rf ~", true, nullptr, false},
    {"rate, an identifier with a space", true, "com.tarvik quogs", true, nullptr, false},
    {"rate, an identifier with a query", true, "com.tarvik.quogs&id=other", true, nullptr, false},
    {"rate, an empty identifier", true, "", true, nullptr, false},
    {"decline", false, "com.tarvik.quogs", true, nullptr, false},
};
INSTANTIATE_TEST_SUITE_P(, RateMePathTest, ::testing::ValuesIn(kRateCases), CaseName{});

TEST_F(RateMeTest, BothButtonsInOneFrameCloseOnce) {
    MakeDue();
    RateMePopup* popup = Claim();
    ASSERT_NE(popup, nullptr);
    events.clear();
    // Where the buttons are before the first click closes the prompt.
    const engine::Vector2 rate = CentreOf(popup->m_okButton.Get());
    const engine::Vector2 decline = CentreOf(popup->m_dontRateButton.Get());
    // No frame runs between the three presses, so the later ones land while the first is still
    // being dealt with. The first press decides: one link, one event and, after the frames, one
    // load.
    PressAt(rate);
    PressAt(decline);
    PressAt(rate);
    EXPECT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"RATEME_POPUP_PRESSED result=rate"}));
    Frame(3);
    EXPECT_EQ(bootLoads, 1);
}

// Letters means the plain ASCII ones, as the two-byte character among the cases is refused. The
// trailing line break catches a check that stops at the end of the line, and the empty identifier
// is refused though it holds no wrong character.
TEST_F(RateMeTest, TheStoreLinkTakesOnlyLettersDigitsDotsAndUnderscores) {
    const struct {
        const char* id;
        const char* link;
    } cases[] = {
        {"com.tarvik.quogs", "market://details?id=com.tarvik.quogs"},
        {"Com_Tarvik.Quogs2", "market://details?id=Com_Tarvik.Quogs2"},
        {"com.tarvik-quogs", nullptr},
        {"com.tarvik/quogs", nullptr},
        {"com.tarvik.quogs\n", nullptr},
        {"c\xc3\xb6m.tarvik", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // An empty optional means no link; a refused identifier is not cleaned up into a shorter
        // one.
        const auto link = RateMePopup::StoreLink(c.id);
        if (c.link)
            EXPECT_EQ(link, std::optional<std::string>(c.link));
        else
            EXPECT_FALSE(link);
    }
}

} // namespace
} // namespace Tarvik::ResultTests
