// The missions popup, its plates and the multiplied-reward popup over the game's data, with
// missions saved before the manager starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/ScreenTestSupport.h"
#include "TableCases.h"
#include "core/catalogues/WorldSettings.h"
#include "core/timers/TimersManager.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "meta/missions/DailyMissionsManager.h"
#include "screens/missions/DailyMissionAdsPopup.h"
#include "screens/missions/DailyMissionPlate.h"
#include "screens/missions/DailyMissionsPopup.h"
#include "screens/missions/DailyMissionsTemplates.h"
#include "ui/UIBuilder.h"
#include "ui/UITemplates.h"

namespace Tarvik::ScreenTests {
namespace {

using Id = DailyMissionId;
using Manager = DailyMissionsManager;
using State = Manager::DailyMissionState;
using Tests::CaseName;
using Tests::TableTest;

// The tests read state straight after this returns, as with videoPending() after a failed video,
// so they rely on listeners having run by then, with no Frame in between.
void Raise(const KEventManager::GameEvent& e) { KEventManager::EventManager::Instance().Raise(e); }

// Tests call the helpers in a fixed order: placements, videos and saved missions first, then
// OpenPopup, because the plates take their contents and their offers from whatever is in place
// when the popup starts.
class MissionScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        RegisterDailyMissionsCatalogues();
        ScreenTest::SetUp();
        // The clock stands at 13:20 and the saved missions reset at midnight in the same offset,
        // which gives the "10h 40m" that the tests expect. Moving either time changes those texts.
        engine::WallClock::SetForTests(*engine::WallClock::ParseIso8601("2024-05-05T13:20:00+02:00"), 120);
        UITemplates::RegisterAll();
        DailyMissionsTemplates::RegisterTemplates();
        // Logged events are kept by name. For an offered ad the first parameter's value is kept
        // too, so that value has to be a string and the placement has to come first in the list.
        engine::AnalyticsClient::Instance().SetOnEventLogged(
            [this](const std::string& name, const engine::AnalyticsParams& params) {
                events.push_back(name);
                if (name == "ADS_AD_OFFERED" && !params.empty()) offered.push_back(std::get<std::string>(params[0].second));
            });
        canvas = UIBuilder::CreatePopupCanvas()->gameObject();
        MetagameInfo::Instance();
    }
    // The base is torn down first, while the settings loader and the fixed clock are still in
    // place. Both are global, so they are then cleared to keep them out of the tests that follow.
    void TearDown() override {
        ScreenTest::TearDown();
        RegisterSettingsLoader("Settings/DailyMissionsSettings", nullptr);
        engine::WallClock::ClearOverride();
    }
    // EatQuogs Medium (goal 150, 75 coins) completed, PlayMatches Small (goal 2) at 1.
    static void SaveMissions(State eatState = State::Completed) {
        Manager::Progress progress;
        progress.resetTime = *engine::WallClock::ParseIso8601("2024-05-06T00:00:00+02:00");
        // The completed mission is saved second on purpose: a popup that merely kept the saved
        // order would show PlayMatches first and fail the ordering test.
        progress.missionsProgresses = {{Id::PlayMatches, {GoalType::Small, CurrencyType::Soft, 1, State::InProgress, 0}},
                                       {Id::EatQuogs, {GoalType::Medium, CurrencyType::Soft, 150, eatState, 0}}};
        engine::Prefs::SetString(Manager::s_dailyMissionsProgressKey, Manager::Progress::ToJson(progress));
    }
    // The multiply-mission placement as the ads settings write it.
    static void MultiplyPlacement(bool available, float percentage, float multiplier) {
        // The shipped ads settings are loaded already: these override them.
        constexpr auto mode = LocalSettings::UpdateMode::AddIfAbsent;
        LocalSettings::Update({Keys::Type::Bool, "ads.placements.multiplyMission.available"}, available, mode);
        LocalSettings::Update({Keys::Type::Float, "ads.placements.multiplyMission.percentage"}, percentage, mode);
        // All three goal sizes get the same multiplier, so a test need not care which size its
        // mission has.
        for (const char* goal : {"Small", "Medium", "Large"})
            LocalSettings::Update({Keys::Type::Float, std::string("ads.placements.multiplyMission.multipliers.") + goal}, multiplier, mode);
    }
    // A video service that remembers each show and answers it when told.
    void InstallVideos() {
        ServiceHooks::Installed().IsVideoAvailable = [](AdsPlacement) { return true; };
        // The show itself answers nothing. A test ends it either by calling lastDone or by raising
        // a rewarded or failed event, so the state while a video is pending can be looked at
        // first.
        ServiceHooks::Installed().ShowVideo = [this](AdsPlacement placement, std::function<void(bool)> done) {
            shows.push_back(placement);
            lastDone = std::move(done);
        };
    }
    // Returns null when the template gives no object. The frame lets the popup start and build its
    // plates; before it there would be nothing to look up.
    DailyMissionsPopup* OpenPopup() {
        engine::GameObject* go = SimplePopup::Instantiate(DailyMissionsPopup::kTemplate, canvas);
        Frame();
        return go ? go->GetComponent<DailyMissionsPopup>() : nullptr;
    }
    // Fetch the plate again after a collect and its Frame: the plates are rebuilt and reordered,
    // so an index can then mean another mission and an earlier pointer may be stale.
    static DailyMissionPlate* Plate(DailyMissionsPopup* popup, size_t index) { return popup->plates().at(index).Get(); }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text.Get() ? text.Get()->text() : "<none>"; }
    // A hidden parent counts as hidden, and so does a null component. EXPECT_FALSE(Shown(...))
    // therefore passes for an element that does not exist at all.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go.Get()->activeInHierarchy(); }
    static int Coins() { return Bank().GetStoredAmount(CurrencyType::Soft); }
    static Manager& Missions() { return *Manager::Instance(); }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> offered; // the placements of "ADS_AD_OFFERED"
    std::vector<AdsPlacement> shows;
    std::function<void(bool)> lastDone;
};

TEST_F(MissionScreensTest, ThePopupListsMissionsCompletedFirstThenLockedWorlds) {
    SaveMissions();
    DailyMissionsPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const int worlds = WorldSettings::GetWorldsCount();
    // One plate per world: the two saved missions come first and locked plates fill the rest. The
    // plate at index i names world i + 1, so index 2 asks for World 3 and the last one for the
    // last world.
    ASSERT_EQ(static_cast<int>(popup->plates().size()), worlds);
    DailyMissionPlate* completed = Plate(popup, 0);
    EXPECT_EQ(completed->missionId(), Id::EatQuogs);
    EXPECT_TRUE(Shown(completed->elements().collectButton.Get()));
    EXPECT_FALSE(Shown(completed->elements().progressText.Get()));
    EXPECT_EQ(TextOf(completed->elements().rewardText), "Reward:\n<sprite=0> 75");
    EXPECT_EQ(TextOf(completed->elements().missionText), "Eat 150 enemy quogs");
    DailyMissionPlate* inProgress = Plate(popup, 1);
    EXPECT_EQ(TextOf(inProgress->elements().progressText), "1 / 2");
    EXPECT_FALSE(Shown(inProgress->elements().collectButton.Get()));
    DailyMissionPlate* locked = Plate(popup, 2);
    EXPECT_TRUE(Shown(locked->elements().lockedContainer));
    EXPECT_FALSE(Shown(locked->elements().unlockedContainer));
    EXPECT_EQ(TextOf(locked->elements().lockedText), "Reach World 3 to unlock");
    EXPECT_EQ(TextOf(Plate(popup, worlds - 1)->elements().lockedText), "Reach World " + std::to_string(worlds) + " to unlock");
    EXPECT_EQ(TextOf(popup->elements().headerText), "MISSIONS");
    EXPECT_TRUE(Shown(popup->elements().timer));
    EXPECT_EQ(TextOf(popup->elements().timerText), "10h 40m");
    // Opening the popup is enough to mark the missions as introduced; nothing else in this test
    // does it.
    EXPECT_TRUE(Missions().AreDailyMissionsIntroduced());
    EXPECT_EQ(std::count(events.begin(), events.end(), "MISSIONS_SCREEN_SHOWN"), 1);
    // The plates follow the container down, a gap apart.
    const auto top = [&](size_t i) { return Plate(popup, i)->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(top(0), 0);
    // Positions grow downwards as negative y: 0 - 250 - 20 puts the second plate at -270.
    EXPECT_FLOAT_EQ(top(1), top(0) - 250 - 20);
}

TEST_F(MissionScreensTest, ATappedCollectPaysOnceAndTheRebuiltPlateOffersARefresh) {
    SaveMissions();
    DailyMissionsPopup* popup = OpenPopup();
    const int before = Coins();
    // No videos are installed here, so the collect pays at once instead of opening the
    // multiplied-reward popup. The tap goes through the button itself, where other tests call the
    // handler directly.
    Tap(Plate(popup, 0)->elements().collectButton.Get());
    Frame();
    EXPECT_EQ(Coins(), before + 75);
    EXPECT_EQ(Missions().GetDailyMissionState(Id::EatQuogs), State::Collected);
    DailyMissionPlate* collected = Plate(popup, 1); // collected ones go last among the missions
    ASSERT_EQ(collected->missionId(), Id::EatQuogs);
    EXPECT_EQ(TextOf(collected->elements().progressText), "Collected");
    EXPECT_EQ(TextOf(collected->elements().missionText), "Mission completed");
    EXPECT_FALSE(Shown(collected->elements().collectButton.Get()));
    EXPECT_FALSE(Shown(collected->elements().adsRefreshButton.Get())) << "no videos: no video refresh";
    EXPECT_TRUE(Shown(collected->elements().currencyRefreshButton.Get()));
    EXPECT_EQ(TextOf(collected->elements().currencyRefreshButtonText), "<sprite=1> 5");
    // The button is hidden by now, so the handler is called directly to show that the payment is
    // guarded by more than the button's visibility.
    collected->OnCollectButtonPressed();
    EXPECT_EQ(Coins(), before + 75) << "a collected mission pays nothing more";

    // Refreshing for gems draws a new mission in its place.
    Bank().SetBalance(CurrencyType::Hard, 20);
    // The button's price of 5 is taken from the balance of 20, leaving 15.
    collected->OnRefreshButtonPressed();
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Hard), 15);
    EXPECT_EQ(Missions().GetActiveMissions(false).size(), 2u);
    // The drawn mission takes the old one's place at index 1. Its id is not fixed by the test, so
    // only its state is checked.
    EXPECT_NE(Missions().GetDailyMissionState(Missions().GetActiveMissions(false)[1]), State::Collected);
}

TEST_F(MissionScreensTest, WithEverythingCollectedTheHeaderCarriesTheCountdown) {
    SaveMissions(State::Collected);
    // This is a copy of the manager's progress. The change counts only once it is written back to
    // the preferences, and that has to happen before the popup opens.
    Manager::Progress progress = *Missions().CurrentProgress();
    progress.missionsProgresses[0].second.state = State::Collected;
    engine::Prefs::SetString(Manager::s_dailyMissionsProgressKey, Manager::Progress::ToJson(progress));
    DailyMissionsPopup* popup = OpenPopup();
    // With nothing left to collect or play, the countdown moves into the header and the separate
    // timer is hidden, so the time is not shown twice.
    EXPECT_EQ(TextOf(popup->elements().headerText), "NEW MISSIONS IN: <sprite=4> <color=#61F6FF>10h 40m</color>");
    EXPECT_FALSE(Shown(popup->elements().timer));
}

// ---- when the multiplied reward is offered ----

struct OfferCase {
    const char* name;
    bool available;
    float percentage;
    float multiplier;
    bool videos;
    bool offered;
};

class MultiplierOfferTest : public TableTest<MissionScreensTest, OfferCase> {};

// An offer holds the payment back: the collect then adds 0 coins, and otherwise the 75 arrive at
// once.
TEST_P(MultiplierOfferTest, OfferedOnlyWhereAVideoCanPayMore) {
    const OfferCase& c = GetParam();
    MultiplyPlacement(c.available, c.percentage, c.multiplier);
    if (c.videos) InstallVideos();
    SaveMissions();
    DailyMissionsPopup* popup = OpenPopup();
    DailyMissionPlate* plate = Plate(popup, 0);
    const int before = Coins();
    plate->OnCollectButtonPressed();
    // Checked before the Frame below, since a collect that pays at once rebuilds the plates and
    // this plate pointer may not outlive that.
    EXPECT_EQ(plate->adsCollectPopup() != nullptr, c.offered);
    EXPECT_EQ(Coins(), before + (c.offered ? 0 : 75));
    Frame(); // the popup starts; a collect without it rebuilds the plates
    // The offer event is counted only after the frame, because it is logged when the popup starts
    // and not when it is created.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "MultiplyMission"), c.offered ? 1 : 0);
}

// Each row after the first changes a single condition of the first one, so a failing row names its
// cause. Percentages of 0 and 100 keep chance out of the result.
const OfferCase kOfferCases[] = {
    {"always at 100 percent", true, 100, 2.5f, true, true},
    {"never at 0 percent", true, 0, 2.5f, true, false},
    {"not when the placement is off", false, 100, 2.5f, true, false},
    {"not for a multiplier of 1", true, 100, 1, true, false},
    {"not without a multiplier", true, 100, 0, true, false},
    {"not without videos", true, 100, 2.5f, false, false},
};
INSTANTIATE_TEST_SUITE_P(, MultiplierOfferTest, ::testing::ValuesIn(kOfferCases), CaseName{});

// ---- how the multiplied-reward popup ends ----

enum class Ending { Claim, VideoPaid, VideoFailed, VideoRefused, OtherPlacementPaid, OtherTimerFired, ResetFired, CloseButton };

struct EndingCase {
    const char* name;
    Ending ending;
    bool closes;
    // Coins gained since the multiplied-reward popup opened, not since the start of the test.
    int paid;
    State stateAfter; // of EatQuogs; a reset draws anew, so it is not looked at then
    // Read only when the popup stays open. When true it also skips the late-video check at the
    // end.
    bool videoPendingAfter;
};

class AdsPopupEndingTest : public TableTest<MissionScreensTest, EndingCase> {};

// Each case starts from the same open popup, ends it in one way, then checks whether it closed,
// what was paid and whether the mission can still be collected.
TEST_P(AdsPopupEndingTest, EndsOnlyOnItsOwnPathsAndPaysAtMostOnce) {
    const EndingCase& c = GetParam();
    MultiplyPlacement(true, 100, 2.5f);
    InstallVideos();
    SaveMissions();
    DailyMissionsPopup* missions = OpenPopup();
    Plate(missions, 0)->OnCollectButtonPressed();
    engine::GameObject* go = Plate(missions, 0)->adsCollectPopup();
    ASSERT_NE(go, nullptr);
    Frame();
    auto* popup = go->GetComponent<DailyMissionAdsPopup>();
    EXPECT_EQ(TextOf(popup->elements().rewardText), "<sprite=0> 75");
    // 75 x 2.5 is shown unrounded as 187.5, while the paid video adds a whole 188 coins to the
    // balance.
    EXPECT_EQ(TextOf(popup->elements().adsRewardText), "<sprite=0> 187.5");
    EXPECT_EQ(TextOf(popup->elements().adsTitleText), "RECEIVE x 2.5");
    EXPECT_EQ(TextOf(popup->elements().adsButtonText), "Claim x 2.5");
    EXPECT_TRUE(Shown(popup->elements().adsButton.Get()));
    const int before = Coins();
    // The raw popup pointer dangles once the popup is destroyed. The reference turns null instead,
    // so it decides below whether the pointer may still be used.
    const engine::Ref<DailyMissionAdsPopup> ref = popup;
    // The press shows a video for MultiplyMission in any case; the argument only sets the
    // placement of the rewarded event. Passing RefreshMission thus plays a reward meant for
    // someone else, which must leave this video pending. A failed ASSERT leaves only this lambda,
    // not the whole test.
    const auto video = [&](AdsPlacement placement) {
        popup->OnAdsButtonPressed();
        ASSERT_EQ(shows.back(), AdsPlacement::MultiplyMission);
        EXPECT_TRUE(popup->videoPending());
        GameEvents::RewardedVideoRewarded e;
        e.placement = placement;
        Raise(e);
    };
    switch (c.ending) {
    case Ending::Claim: popup->OnClaimButtonPressed(); break;
    case Ending::VideoPaid: video(AdsPlacement::MultiplyMission); break;
    case Ending::OtherPlacementPaid: video(AdsPlacement::RefreshMission); break;
    // The braces give each case its own e, as several cases declare one.
    case Ending::VideoFailed: {
        popup->OnAdsButtonPressed();
        GameEvents::RewardedVideoFailed e;
        e.placement = AdsPlacement::MultiplyMission;
        e.errorCode = 3;
        Raise(e);
        break;
    }
    case Ending::VideoRefused:
        popup->OnAdsButtonPressed();
        // A refusal comes back through the show's callback and not as an event, and has to clear
        // the pending video just as a failure does.
        lastDone(false);
        break;
    case Ending::OtherTimerFired: {
        GameEvents::TimerFired e;
        e.timerId = TimerId::TimedOfferExpire;
        Raise(e);
        break;
    }
    // The reset closes the popup without paying, since the mission it belongs to is replaced.
    case Ending::ResetFired: {
        GameEvents::TimerFired e;
        e.timerId = TimerId::DailyMissionsReset;
        Raise(e);
        break;
    }
    case Ending::CloseButton: Tap(popup->CloseButton()); break;
    }
    // Closing takes effect during the frame; the reference is looked at only afterwards.
    Frame();
    EXPECT_EQ(ref.Get() == nullptr, c.closes);
    if (!c.closes) {
        EXPECT_EQ(popup->videoPending(), c.videoPendingAfter);
    }
    EXPECT_EQ(Coins(), before + c.paid);
    if (c.ending != Ending::ResetFired) {
        EXPECT_EQ(Missions().GetDailyMissionState(Id::EatQuogs), c.stateAfter);
    }
    // With another placement's reward the popup's own video is still pending, so a matching reward
    // now would rightly pay.
    if (c.videoPendingAfter) return;
    // Whatever is left of it, a late video pays nothing more.
    GameEvents::RewardedVideoRewarded late;
    late.placement = AdsPlacement::MultiplyMission;
    // After a failure or refusal the popup is open but waits for nothing, and after a close it is
    // gone. In both cases the event must find no listener that pays.
    Raise(late);
    Frame();
    EXPECT_EQ(Coins(), before + c.paid);
}

// Only the claim and the paid video collect the mission. The close button leaves it Completed, so
// its 75 coins can still be collected later.
const EndingCase kEndingCases[] = {
    {"claim", Ending::Claim, true, 75, State::Collected, false},
    {"a paid video", Ending::VideoPaid, true, 188, State::Collected, false},
    {"a failed video", Ending::VideoFailed, false, 0, State::Completed, false},
    {"a refused video", Ending::VideoRefused, false, 0, State::Completed, false},
    {"another placement's video", Ending::OtherPlacementPaid, false, 0, State::Completed, true},
    {"another countdown", Ending::OtherTimerFired, false, 0, State::Completed, false},
    {"the missions reset", Ending::ResetFired, true, 0, State::Completed, false},
    {"the close button", Ending::CloseButton, true, 0, State::Completed, false},
};
INSTANTIATE_TEST_SUITE_P(, AdsPopupEndingTest, ::testing::ValuesIn(kEndingCases), CaseName{});

TEST_F(MissionScreensTest, APlateVideoRefreshLeavesNoListenerWhenItFails) {
    InstallVideos();
    LocalSettings::Add({Keys::Type::Bool, "ads.placements.refreshMission.available"}, true);
    SaveMissions(State::Collected);
    DailyMissionsPopup* popup = OpenPopup();
    // Collected missions go last, so EatQuogs is at index 1 behind the mission in progress.
    DailyMissionPlate* plate = Plate(popup, 1);
    ASSERT_EQ(plate->missionId(), Id::EatQuogs);
    EXPECT_TRUE(Shown(plate->elements().adsRefreshButton.Get()));
    EXPECT_FALSE(Shown(plate->elements().currencyRefreshButton.Get())) << "the video refresh takes the place of the paid one";
    EXPECT_EQ(offered, std::vector<std::string>{"RefreshMission"}) << "the one collected plate offers its video";
    plate->OnAdsButtonPressed();
    EXPECT_TRUE(plate->videoPending());
    GameEvents::RewardedVideoFailed failed;
    failed.placement = AdsPlacement::RefreshMission;
    Raise(failed);
    EXPECT_FALSE(plate->videoPending());
    GameEvents::RewardedVideoRewarded late;
    late.placement = AdsPlacement::RefreshMission;
    Raise(late);
    EXPECT_EQ(Missions().GetDailyMissionState(Id::EatQuogs), State::Collected) << "a failed video refreshes nothing";

    plate->OnAdsButtonPressed();
    // The very event that was ignored above counts now, because a second press has made a video
    // pending again.
    Raise(late);
    // The id is read again, since the refresh put a newly drawn mission at this index.
    const Id fresh = Missions().GetActiveMissions(false)[1];
    EXPECT_EQ(Missions().GetDailyMissionState(fresh), State::InProgress) << "a paid video draws a new mission";
    EXPECT_FALSE(plate->videoPending());
}

} // namespace
} // namespace Tarvik::ScreenTests
