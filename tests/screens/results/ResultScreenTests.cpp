// The result screen: what each kind of match end shows, against what the match credit paid
// for the same draw; the standings; the video's extra share; one claim, one scene load.
#include <gtest/gtest.h>

#include <climits>

#include "TableCases.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "ResultTestSupport.h"
#include "screens/results/EndGamePlayerItem.h"
#include "screens/results/RateMePopup.h"

namespace Tarvik::ResultTests {
namespace {
using Tests::CaseName;
using Tests::TableTest;

// One kind of match end and what the screen should make of it. Places count from 0, so humanPlace
// 2 of 3 participants is the last one.
struct EndCase {
    const char* name;
    bool tutorial;
    int participants;
    int humanPlace;
    bool forfeit;
    int earlierMatches; // credited before this one, so each row draws with another seed
    // Not the same as first place: the tutorial row ends last and is still shown as a victory.
    bool victory;
    bool socialShown;
};

class ResultTableTest : public TableTest<ResultTest, EndCase> {};

// Credits the match first and measures what the balances gained, then builds the screen and
// expects the same amounts. The screen works out its figures separately from the payment, so this
// is what keeps the two in step.
TEST_P(ResultTableTest, ShowsWhatTheCreditPaid) {
    const EndCase& c = GetParam();
    PlayerProgressManager& progress = Meta().PlayerProgress();
    for (int i = 0; i < c.earlierMatches; ++i) progress.OnMatchCompleted(2, false);
    Standings(c.participants, c.humanPlace);
    MatchInfo::instance().forfeitedGame = c.forfeit;

    // The match end's credit, as the battle runs it.
    const int softBefore = Soft();
    // Both balances are read after the earlier matches were credited, so the differences cover
    // this match alone.
    const int trophiesBefore = Trophies();
    // The tutorial is credited in stage 0 with forced amounts instead of a place. The stage is
    // then moved on before the screen is built, since the screen looks at the stage as it stands
    // after the match.
    if (c.tutorial) {
        Meta().SetCurrentTutorialStage(0);
        progress.OnMatchCompleted(kTutorialForcedTrophies, kTutorialForcedSoft);
        Meta().SetCurrentTutorialStage(kAfterTutorialMatch);
    } else {
        progress.OnMatchCompleted(c.humanPlace, c.forfeit);
    }
    ASSERT_FALSE(Meta().lastEarntTrophyRoadMilestone()) << "a milestone payout would blur the soft currency paid";
    const int softPaid = Soft() - softBefore;
    const int trophiesPaid = Trophies() - trophiesBefore;

    EndGameController* screen = Show();
    EXPECT_EQ(screen->coinsWon(), softPaid);
    EXPECT_EQ(screen->trophiesWon(), trophiesPaid);
    // The expected text comes from the screen's own formatter, so this checks the amounts in it
    // and not the wording.
    EXPECT_EQ(screen->m_rewardsText->text(), EndGameController::RewardsText(trophiesPaid, softPaid));
    if (c.forfeit) {
        EXPECT_EQ(softPaid, 0);
        // A forfeit pays no soft currency and never adds trophies; losing none at all is accepted
        // too.
        EXPECT_LE(trophiesPaid, 0);
    }
    EXPECT_EQ(screen->victory(), c.victory);
    EXPECT_EQ(screen->m_resultText->text(), c.victory ? "VICTORY" : "DEFEAT");
    EXPECT_EQ(screen->m_BGImage->color(), c.victory ? screen->m_BGWinColor : screen->m_BGLoseColor);
    EXPECT_EQ(screen->m_ribbon->color(), c.victory ? screen->m_ribbonWinColor : screen->m_ribbonLoseColor);
    EXPECT_EQ(screen->m_stripe->color(), c.victory ? screen->m_stripeWinColor : screen->m_stripeLoseColor);
    EXPECT_EQ(screen->m_plate->color(), c.victory ? screen->m_plateWinColor : screen->m_plateLoseColor);
    EXPECT_EQ(screen->m_resultText->color(), c.victory ? screen->m_winTextFace : screen->m_loseTextColor);
    EXPECT_EQ(screen->m_rewardText->color(), c.victory ? screen->m_textWinColor : screen->m_textLoseColor);

    // The counter of the outcome shows the new total; the other is hidden.
    engine::GameObject* shown = (c.victory ? screen->m_winTrophiesCounter : screen->m_loseTrophiesCounter).Get();
    // The same choice the other way round, so exactly one of the two counters is expected to be
    // active.
    engine::GameObject* hidden = (c.victory ? screen->m_loseTrophiesCounter : screen->m_winTrophiesCounter).Get();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // This is the total after the credit, not the amount won in this match.
    EXPECT_EQ(shown->GetComponentInChildren<engine::ui::Text>()->text(), "<sprite=2> " + std::to_string(Trophies()));

    // The social line is filled whether or not its plate shows.
    engine::GameObject* social = screen->m_socialPlate.Get();
    // The tutorial row hides the plate, so its text is looked up with true to find it on an
    // inactive object as well.
    EXPECT_EQ(social->activeSelf(), c.socialShown);
    EXPECT_NE(social->GetComponentInChildren<engine::ui::Text>(true)->text().find("Better than <b><size=75>"),
              std::string::npos);

    // No ads service: no video button, the claim button centred.
    EXPECT_FALSE(screen->m_adsButton->gameObject()->activeSelf());
    EXPECT_EQ(screen->m_claimButton->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0);
    EXPECT_FALSE(screen->videoOffered());

    // One card per participant, in the slot of its place, the human's outlined.
    EXPECT_EQ(engine::FindObjectsOfType<ShortQuogCard>().size(), static_cast<size_t>(c.participants));
    // The place is the index into both the slots and playersInfos, which is therefore in finishing
    // order.
    for (int place = 0; place < c.participants; ++place) {
        SCOPED_TRACE(testing::Message() << "place " << place);
        engine::GameObject* slot = screen->m_standings[static_cast<size_t>(place)].Get();
        EXPECT_TRUE(slot->activeSelf());
        const auto& player = MatchInfo::instance().playersInfos[static_cast<size_t>(place)];
        ShortQuogCard* card = CardIn(slot);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->m_playerName->text(), player->nickname);
        EXPECT_EQ(card->m_outline->activeSelf(), player->human);
        // The winner's card is enlarged and the others are reduced. The exact comparison works
        // because the same constants are expected on both axes.
        const float scale = place == 0 ? 1.2f : 0.85f;
        EXPECT_EQ(card->gameObject()->transform().localScale(), (engine::Vector2{scale, scale}));
    }
    // No row has more than four participants and the screen has at least five slots, so the last
    // one is unused in each row.
    EXPECT_FALSE(screen->m_standings.back()->activeSelf()) << "an unused place stays hidden";
}

// Rows that differ only in earlierMatches repeat a result with another draw, so amounts that agree
// by luck in one are less likely to agree in the other.
const EndCase kEndCases[] = {
    {"tutorial match lost", true, 3, 2, false, 0, true, false},
    {"first place", false, 3, 0, false, 0, true, true},
    {"first place after three matches", false, 3, 0, false, 3, true, true},
    {"second place", false, 3, 1, false, 1, false, true},
    {"last of four", false, 4, 3, false, 2, false, true},
    {"forfeit", false, 3, 2, true, 0, false, true},
    {"forfeit after two matches", false, 3, 2, true, 2, false, true},
};
INSTANTIATE_TEST_SUITE_P(, ResultTableTest, ::testing::ValuesIn(kEndCases), CaseName{});

// Standings is not called, so the screen has no match to read and falls back on its debug status.
// The flag is set between Build and the first frame, before the screen uses it.
TEST_F(ResultTest, WithoutAMatchShowsTheDebugStatusAndNoRewards) {
    EndGameController* screen = ResultScreen::Build();
    screen->m_debugWin = false;
    Frame();
    EXPECT_TRUE(screen->isExecutingAlone());
    EXPECT_EQ(screen->m_resultText->text(), "DEFEAT");
    EXPECT_EQ(screen->m_rewardsText->text(), "");
    EXPECT_EQ(screen->m_socialPlate->GetComponentInChildren<engine::ui::Text>(true)->text(),
              "Better than <b><size=75>88%</size></b> of players!");
    // Without participants no slot is opened, not even the first.
    for (const auto& slot : screen->m_standings) EXPECT_FALSE(slot->activeSelf());
}

TEST_F(ResultTest, TheGlowTurnsAtItsSpeedEveryFrame) {
    Standings(3, 0);
    EndGameController* screen = Show();
    screen->m_glowRotationSpeed = 30;
    // Taken after the screen is up, so any turn made while it was being shown is left out of the
    // difference.
    const float start = screen->m_glow->transform().localRotation();
    Frame(60);
    // The turn is frames times the fixed step times the speed. The tolerance allows for the
    // rounding of sixty small float additions.
    EXPECT_NEAR(screen->m_glow->transform().localRotation() - start, 60 * engine::Time::kFixedDeltaTime * 30, 1e-3f);
}

TEST_F(ResultTest, PlacesBeyondTheSlotsAreSkippedWithALine) {
    // A first screen is built just to count its slots. NextScene then clears it, so its objects
    // cannot mix with those counted below.
    const size_t slots = ResultScreen::Build()->m_standings.size();
    NextScene();
    ASSERT_GE(slots, 5u) << "the screen authors at least five places";
    // Two participants more than there are slots: with five slots that makes seven, and places 6
    // and 7 get no card.
    Standings(static_cast<int>(slots) + 2, 0);
    // The capture has to exist before Show, which is when the skipped places are logged.
    engine::LogCapture log;
    EndGameController* screen = Show();
    EXPECT_EQ(engine::FindObjectsOfType<ShortQuogCard>().size(), slots);
    // Every place in use: the row shrinks to stay inside its room (frames with their UI pass).
    for (int i = 0; i < 2; ++i) {
        engine::ui::Canvas::UpdateCanvases();
        Frame();
    }
    engine::ui::Canvas::UpdateCanvases();
    // The slots' parent is the row that shrinks, and the row's own parent is the room it must fit
    // into.
    const auto* row = screen->m_standings[0]->GetComponent<engine::ui::RectTransform>()->parentRect();
    const engine::ui::Rect shown = row->canvasRect();
    const engine::ui::Rect room = row->parentRect()->canvasRect();
    EXPECT_LT(row->transform().localScale().x, 1);
    // Half a unit of slack on both sides allows for float rounding in the layout.
    EXPECT_GE(shown.xMin(), room.xMin() - 0.5f);
    EXPECT_LE(shown.xMax(), room.xMax() + 0.5f);
    // The log counts places from 1, so the first one skipped, at index slots, appears as slots +
    // 1.
    EXPECT_TRUE(log.Contains("no standings slot for place " + std::to_string(slots + 1)));
    EXPECT_TRUE(log.Contains("no standings slot for place " + std::to_string(slots + 2)));
}

// The request needs both a victory and enough matches. One row misses the count by a single match
// and another has the matches but not the victory, so each condition is seen to block it alone.
struct NotificationCase {
    const char* name;
    int humanPlace;
    int matchesOverSetting; // matches played beyond "notification.matchesBeforeRegistration"
    bool asked;
};

class ResultNotificationTest : public TableTest<ResultTest, NotificationCase> {};

TEST_P(ResultNotificationTest, AsksAfterAVictoryOnceEnoughMatchesArePlayed) {
    const NotificationCase& c = GetParam();
    int asked = 0;
    // The hook only counts the calls, so the check at the end also catches a request made twice.
    ServiceHooks::Installed().RegisterForNotifications = [&asked] { ++asked; };
    // Written relative to the setting, so the rows hold for whatever number the settings give.
    engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString,
                          LocalSettings::GetInt(Keys::Notifications::matchesBeforeRegistration) + c.matchesOverSetting);
    Standings(3, c.humanPlace);
    Meta().PlayerProgress().OnMatchCompleted(c.humanPlace, false);
    Show();
    EXPECT_EQ(asked, c.asked ? 1 : 0);
}

const NotificationCase kNotificationCases[] = {
    {"victory at the setting", 0, 0, true},
    {"victory past it", 0, 4, true},
    {"victory one match short", 0, -1, false},
    {"defeat past it", 1, 4, false},
};
INSTANTIATE_TEST_SUITE_P(, ResultNotificationTest, ::testing::ValuesIn(kNotificationCases), CaseName{});

// ---- the video ----

class ResultVideoTest : public ResultTest {
protected:
    // Makes the video available for the result screen only, with a multiplier of 2. This has to
    // happen before a screen is built, since the button is decided when the rewards are shown.
    void SetUp() override {
        ResultTest::SetUp();
        LocalSettings::Add(EndGameController::VideoAvailableKey(), true);
        LocalSettings::Add(EndGameController::VideoMultiplierKey(), 2.0f);
        ServiceHooks::Installed().IsVideoAvailable = [](AdsPlacement placement) { return placement == AdsPlacement::ResultScreen; };
        // Nothing plays: the callback is kept so that a test can choose when the video ends and
        // whether it was watched to the end.
        ServiceHooks::Installed().ShowVideo = [this](AdsPlacement placement, std::function<void(bool)> done) {
            shownPlacements.push_back(placement);
            videos.push_back(std::move(done));
        };
    }

    // A won match whose reward the screen then shows as these amounts.
    EndGameController* ShowWin(float multiplier, int trophies, int soft) {
        // OnlyUpdate relies on the key that SetUp added.
        LocalSettings::Update(EndGameController::VideoMultiplierKey(), multiplier, LocalSettings::UpdateMode::OnlyUpdate);
        Standings(3, 0);
        Meta().PlayerProgress().OnMatchCompleted(0, false);
        EndGameController* screen = Show();
        // Replaces the amounts on the screen with known ones. The real credit was already paid
        // above, so balances read after ShowWin change only by the video's extra share.
        screen->SetupRewards(trophies, soft);
        return screen;
    }

    std::vector<AdsPlacement> shownPlacements;
    // One entry for each video asked for, in the same order as shownPlacements. True means the
    // reward was earned.
    std::vector<std::function<void(bool)>> videos;
};

// The caption drops trailing zeros: 2.0 is written as 2 while 3.25 keeps both decimals.
TEST_F(ResultVideoTest, TheButtonIsOfferedForAWonMatchWithTheMultiplierInItsCaption) {
    const struct {
        float multiplier;
        const char* caption;
    } cases[] = {{2.0f, "Claim x 2"}, {1.5f, "Claim x 1.5"}, {3.25f, "Claim x 3.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The passes share the event list, so it is emptied to compare each pass on its own.
        events.clear();
        EndGameController* screen = ShowWin(c.multiplier, 10, 40);
        EXPECT_TRUE(screen->videoOffered());
        EXPECT_TRUE(screen->m_adsButton->gameObject()->activeSelf());
        EXPECT_EQ(screen->m_adsClaimText->text(), c.caption);
        // With two buttons on show, the claim button gives up its centred position.
        EXPECT_NE(screen->m_claimButton->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0);
        // ShowWin sets the rewards again once the screen is up, yet the offer must be reported
        // only once.
        EXPECT_EQ(events, (std::vector<std::string>{"ADS_AD_OFFERED placement=ResultScreen"}));
        NextScene();
    }
}

TEST_F(ResultVideoTest, NoButtonWithoutTrophiesInATutorialOrWhenThePlacementIsOff) {
    {
        SCOPED_TRACE("a forfeit");
        Standings(3, 2);
        MatchInfo::instance().forfeitedGame = true;
        EndGameController* screen = Show();
        EXPECT_LE(screen->trophiesWon(), 0);
        EXPECT_FALSE(screen->videoOffered());
        EXPECT_FALSE(screen->m_adsButton->gameObject()->activeSelf());
        NextScene();
        // MatchInfo is one shared instance, so the flag is put back or the following blocks would
        // be forfeits as well.
        MatchInfo::instance().forfeitedGame = false;
    }
    {
        SCOPED_TRACE("a tutorial match");
        Meta().SetCurrentTutorialStage(kAfterTutorialMatch);
        Standings(3, 0);
        EndGameController* screen = Show();
        // There are trophies to multiply here, which leaves the tutorial stage as the only reason
        // for the missing button.
        EXPECT_GT(screen->trophiesWon(), 0);
        EXPECT_FALSE(screen->videoOffered());
        EXPECT_EQ(screen->m_claimButton->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0);
        NextScene();
        Meta().SetCurrentTutorialStage(kTutorialFinished);
    }
    {
        SCOPED_TRACE("the placement switched off");
        // Last of the three, so the switched-off setting does not affect the other blocks.
        LocalSettings::Update(EndGameController::VideoAvailableKey(), false, LocalSettings::UpdateMode::OnlyUpdate);
        Standings(3, 0);
        EndGameController* screen = Show();
        EXPECT_FALSE(screen->videoOffered());
    }
    // None of the three screens may report an offer. The message is evaluated only when the check
    // fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
}

// The extra is the amount times the multiplier less one, as the shown reward itself was already
// paid by the credit. At 1.5, 15 trophies give 7.5, rounded to 8, and 25 soft give 12.5, rounded
// to 12. A multiplier below 1 would make the extra negative, and it is expected to be 0 instead.
TEST_F(ResultVideoTest, TheRewardAddsTheExtraShareRoundedHalfToEvenThenClaims) {
    const struct {
        float multiplier;
        int trophies, soft;
        int extraTrophies, extraSoft;
    } cases[] = {
        {2.0f, 14, 60, 14, 60},
        {1.5f, 15, 25, 8, 12}, // 7.5 and 12.5 go to the even neighbours
        {1.5f, 13, 27, 6, 14}, // 6.5 and 13.5
        {1.0f, 14, 60, 0, 0},  // nothing extra, still on to the claim
        {0.5f, 14, 60, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x" << c.multiplier << " of " << c.trophies << " and " << c.soft);
        // Loads and videos are counted per pass, so both start from nothing.
        bootLoads = 0;
        videos.clear();
        EndGameController* screen = ShowWin(c.multiplier, c.trophies, c.soft);
        // Read after ShowWin, whose match credit has already changed both balances.
        const int soft = Soft();
        const int trophies = Trophies();
        Press(screen->m_adsButton.Get());
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(shownPlacements.back(), AdsPlacement::ResultScreen);
        EXPECT_EQ(Soft(), soft) << "nothing is paid before the video ends";
        // Ends the video as watched: the extra is paid and the screen claimed within this call,
        // before any frame runs.
        videos.front()(true);
        EXPECT_EQ(Soft() - soft, c.extraSoft);
        EXPECT_EQ(Trophies() - trophies, c.extraTrophies);
        EXPECT_TRUE(screen->claimed());
        Frame(3);
        // The reward claims by itself, without a press of the claim button, and a multiplier that
        // adds nothing still moves on.
        EXPECT_EQ(bootLoads, 1);
        NextScene(true);
    }
}

TEST_F(ResultVideoTest, ASecondRewardOrClaimPaysAndLoadsNothingMore) {
    EndGameController* screen = ShowWin(2.0f, 10, 30);
    // Both positions are taken while the buttons are still in place, so the later presses hit the
    // same spots whatever the screen has done by then.
    const engine::Vector2 claim = CentreOf(screen->m_claimButton.Get());
    const engine::Vector2 video = CentreOf(screen->m_adsButton.Get());
    PressAt(video);
    PressAt(video); // pressed again while the first video plays
    // The second press may or may not ask for another video. The test accepts either and ends
    // every one it was given as watched.
    ASSERT_FALSE(videos.empty());
    const int soft = Soft();
    const int trophies = Trophies();
    for (auto& done : videos) done(true);
    // A reward heard for the same placement again, and the claim button pressed after it.
    GameEvents::RewardedVideoRewarded again;
    again.placement = AdsPlacement::ResultScreen;
    // The event is handed straight to the screen, a route to the reward that does not pass through
    // the stored callbacks.
    screen->OnRewardedVideoRewarded(again);
    PressAt(claim);
    // One extra share at multiplier 2 is 30 * (2 - 1) = 30 soft and 10 trophies, however many
    // rewards arrive.
    EXPECT_EQ(Soft() - soft, 30);
    EXPECT_EQ(Trophies() - trophies, 10);
    Frame(3);
    EXPECT_EQ(bootLoads, 1);
}

TEST_F(ResultVideoTest, OnlyItsOwnPlacementsWatchedVideoPays) {
    EndGameController* screen = ShowWin(2.0f, 10, 30);
    const int soft = Soft();
    // These events go to the handler directly. The screen has to compare the placement itself, or
    // a video watched elsewhere would pay here.
    for (AdsPlacement other : {AdsPlacement::MainScreen, AdsPlacement::Energy, AdsPlacement::AdsResultPopup}) {
        GameEvents::RewardedVideoRewarded e;
        e.placement = other;
        screen->OnRewardedVideoRewarded(e);
    }
    Press(screen->m_adsButton.Get());
    ASSERT_EQ(videos.size(), 1u);
    // The right placement but not watched to the end: the screen stays unclaimed, so the player
    // can still use either button.
    videos.front()(false); // closed before the end
    EXPECT_EQ(Soft(), soft);
    EXPECT_FALSE(screen->claimed());
    Frame(3);
    EXPECT_EQ(bootLoads, 0);
}

// The callback outlives the screen, because the video service holds it until the video ends. It
// must notice that the screen has gone and neither pay nor load a scene.
TEST_F(ResultVideoTest, AVideoEndingAfterTheScreenIsGonePaysNothing) {
    EndGameController* screen = ShowWin(2.0f, 10, 30);
    Press(screen->m_adsButton.Get());
    ASSERT_EQ(videos.size(), 1u);
    engine::Destroy(screen->gameObject());
    // Gives the destruction a frame to take effect before the callback runs.
    Frame();
    const int soft = Soft();
    videos.front()(true);
    EXPECT_EQ(Soft(), soft);
    Frame(3);
    EXPECT_EQ(bootLoads, 0);
}

// ---- claiming ----

TEST_F(ResultTest, ClaimLoadsTheBootSceneOnceWhenNoPromptIsDue) {
    Standings(3, 1);
    // Held through a Ref and not a plain pointer, since the screen may go away while the test is
    // still running.
    engine::Ref<EndGameController> screen = Show();
    // Press and release twice in one frame, then once more a frame later.
    const engine::Vector2 claim = CentreOf(screen->m_claimButton.Get());
    PressAt(claim);
    PressAt(claim);
    Frame();
    // A frame later the claim is already under way, so this checks that the guard lasts beyond the
    // frame of the first press.
    PressAt(claim);
    EXPECT_TRUE(engine::FindObjectOfType<RateMePopup>() == nullptr) << "a new save is not prompted";
    Frame(3);
    EXPECT_EQ(bootLoads, 1);
}

// ---- the model-only standings item ----

TEST_F(ResultTest, APlayerItemShowsTheModelAndTurnsTheWinnersShine) {
    // Runs for both cases, because the shine's angle is expected to advance even while the shine
    // is hidden.
    for (const bool winner : {true, false}) {
        SCOPED_TRACE(winner ? "the winner" : "another place");
        auto* root = engine::ui::RectTransform::Create("Item");
        auto* item = root->gameObject()->AddComponent<EndGamePlayerItem>();
        auto* name = engine::ui::RectTransform::Create("Name", root)->gameObject()->AddComponent<engine::ui::Text>();
        engine::ui::RectTransform* container = engine::ui::RectTransform::Create("Container", root);
        container->SetSizeDelta({200, 200});
        engine::GameObject* shine = engine::ui::RectTransform::Create("Shine", root)->gameObject();
        // The item is put together by hand, so its references must be filled in before Setup,
        // which writes to them.
        item->m_playerText = name;
        item->m_quogContainer = container->gameObject();
        item->m_shine = shine;
        item->Setup(*Participant(2), 1.5f, winner);
        EXPECT_EQ(name->text(), "RIVAL 2");
        // Setup puts exactly one model into the container, and the scale it was given goes on that
        // model, not on the container.
        ASSERT_EQ(container->transform().children().size(), 1u);
        EXPECT_EQ(container->transform().children()[0]->localScale(), (engine::Vector2{1.5f, 1.5f}));
        EXPECT_EQ(shine->activeSelf(), winner);
        Frame(50);
        // The shine turns by 100 a second, so fifty fixed steps give 50 * step * 100, with a
        // little room for float rounding.
        EXPECT_NEAR(item->shineRotation(), 50 * engine::Time::kFixedDeltaTime * 100, 1e-3f);
        // Clears this item away so that the second pass starts on an empty scene.
        NextScene();
    }
}

} // namespace
} // namespace Tarvik::ResultTests
