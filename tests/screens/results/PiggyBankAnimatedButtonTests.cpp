// The result screen's piggy button: when it shows, and what its sequence tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ResultTestSupport.h"
#include "TableCases.h"
#include "core/settings/SettingsLoader.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "screens/piggy/PiggyBankAnimatedButton.h"

namespace Tarvik::ResultTests {
namespace {

class PiggyResultTest : public ResultTest {
protected:
    // The loader is registered ahead of the base set-up. The match count is written after it, at
    // exactly the activation count, so the bank is active unless a test lowers the number.
    void SetUp() override {
        RegisterSettingsLoader("Settings/PiggyDatabase", &PiggyBankDatabase::Load);
        ResultTest::SetUp();
        engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate());
    }
    // Undoes the set-up in reverse: the controller is reset first and the loader is dropped once
    // the base has finished.
    void TearDown() override {
        PiggyBankController::ResetForTests();
        ResultTest::TearDown();
        RegisterSettingsLoader("Settings/PiggyDatabase", nullptr);
    }
    // Answers null both when the screen has no piggy object and when that object lacks the
    // component. A hidden button is still returned.
    static PiggyBankAnimatedButton* Button(const EndGameController* screen) {
        engine::GameObject* object = screen->m_piggyBank.Get();
        return object ? object->GetComponent<PiggyBankAnimatedButton>() : nullptr;
    }
    // The limit of 120 frames turns a sequence that never ends into a failed finished() check
    // instead of a hang.
    static void Play(const PiggyBankAnimatedButton* button) {
        for (int i = 0; i < 120 && !button->finished(); ++i) Frame();
    }
};

// The state of the bank once the wins are credited, which decides how many wins the test plays.
enum class Before { Filling, AboutToFill, Full };

struct SequenceCase {
    const char* name;
    Before before;
    std::vector<std::string> labels;
};

class PiggySequenceTest : public Tests::TableTest<PiggyResultTest, SequenceCase> {};

TEST_P(PiggySequenceTest, TheWinsEffectOnTheBankIsShown) {
    const SequenceCase& c = GetParam();
    PiggyBankController& piggy = PiggyBankController::instance();
    const int gain = piggy.currentPiggyData().gainsPerBattle();
    // With a gain of 10 and a capacity of 200, Filling takes 2 wins (20/200), AboutToFill 200 / 10
    // = 20 and Full 21, the comparison adding one as an int. The 21st win finds no room, so no
    // gain is shown for it.
    const int wins = c.before == Before::Filling ? 2 : piggy.currentPiggyData().capacity() / gain + (c.before == Before::Full);
    // The wins are credited before the screen is built, so the sequence plays from a bank that
    // already holds them.
    for (int i = 0; i < wins; ++i) piggy.OnMatchEnded(false);
    Standings(3, 0);
    PiggyBankAnimatedButton* button = Button(Show());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeSelf());
    Play(button);
    EXPECT_TRUE(button->finished());
    // The whole list is compared, so an extra label or a wrong order fails too.
    EXPECT_EQ(button->labels(), c.labels);
}

// The shipped Bronze bank: 10 a first place, 200 to fill.
const SequenceCase kSequenceCases[] = {
    {"filling shows the gain then the amounts", Before::Filling, {"+10<sprite=3>", "20/200"}},
    {"the win that fills it shows the gain then full", Before::AboutToFill, {"+10<sprite=3>", "FULL"}},
    {"a bank already full shows full", Before::Full, {"FULL"}},
};
INSTANTIATE_TEST_SUITE_P(, PiggySequenceTest, ::testing::ValuesIn(kSequenceCases), Tests::CaseName{});

// The count is relative to the activation setting: 0 is just enough and -1 is one match short.
struct ShownCase {
    const char* name;
    int place;
    int matchesBeyondActivation;
    bool shown;
};

class PiggyShownTest : public Tests::TableTest<PiggyResultTest, ShownCase> {};

TEST_P(PiggyShownTest, OnlyAFirstPlaceOfAnActiveBankShowsIt) {
    const ShownCase& c = GetParam();
    // Replaces the count that SetUp wrote, and must come before Show, which decides whether the
    // button appears.
    engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate() + c.matchesBeyondActivation);
    Standings(3, c.place);
    PiggyBankAnimatedButton* button = Button(Show());
    // The object is expected in the hidden rows as well; only its active state differs.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
}

const ShownCase kShownCases[] = {
    {"first place", 0, 0, true},
    {"second place", 1, 0, false},
    {"last place", 2, 0, false},
    {"first place before the activation count", 0, -1, false},
};
INSTANTIATE_TEST_SUITE_P(, PiggyShownTest, ::testing::ValuesIn(kShownCases), Tests::CaseName{});

TEST_F(PiggyResultTest, AfterATutorialMatchTheButtonStaysHidden) {
    // The place and match count would both allow the button here, so the tutorial stage alone
    // keeps it hidden.
    Meta().SetCurrentTutorialStage(kAfterTutorialMatch);
    Standings(3, 0);
    EXPECT_FALSE(Button(Show())->gameObject()->activeSelf());
}

TEST_F(PiggyResultTest, PressingItOpensThePopupFromTheResultScreen) {
    Standings(3, 0);
    EndGameController* screen = Show();
    // A bare object answers for the popup's template, so the press can be followed to its event
    // without the real popup. Template and canvas tag are both in place before the press.
    engine::Resources::RegisterTemplate(PiggyBankController::kPopupTemplate, [] { return engine::GameObject::Create("PopupStandIn"); });
    screen->gameObject()->SetTag("GameCanvas");
    Button(screen)->OnPressed();
    EXPECT_NE(std::find(events.begin(), events.end(), "PIGGY_SCREEN_SHOWN from=result_screen"), events.end());
}

} // namespace
} // namespace Tarvik::ResultTests
