// The game's rewarded videos end to end over the network stand-in: what the bus and the
// analytics hear, which placement they name, and what a refused or failed video leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TableCases.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/services/ServiceHooks.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AdsClient.h"
#include "engine/sdk/AnalyticsClient.h"
#include "engine/ui/Text.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsModule.h"
#include "services/analytics/AnalyticsController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik {
namespace {

using engine::AdsCallback;
using KEventManager::EventManager;
using Placement = AdsManager::Placement;
using Tests::CaseName;
using Tests::TableTest;

// Plays rewarded videos through the manager, with a scripted ads client in the network's place,
// and records what comes out as lines of text. Bus events, analytics lines and the answers to
// callers go into three separate lists, which each test compares as a whole, so order and repeats
// count too. Callbacks leave the client outside the main thread's frames, so a test calls Frames
// before it reads results that depend on them. SetUp and TearDown reset the shared singletons,
// since the tests run in one process.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Earlier tests may have left a world, open preferences, a client or a manager behind. All
        // are dropped before anything new is created, so the watched count starts from zero.
        engine::World::Reset();
        engine::Prefs::Close();
        engine::AdsClient::Shutdown();
        AdsManager::ResetForTests();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        PopupTemplates::Register();
        ServiceHooks::Installed() = {};
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        // Only text parameters are written into the line, for example "ADS_AD_STARTED
        // placement=Energy". Parameters of other types are skipped, so the comparisons below say
        // nothing about them.
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            std::string line = event;
            for (const auto& [name, value] : params)
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + name + "=" + *text;
            analytics.push_back(line);
        });
        auto& bus = EventManager::Instance();
        m_tokens.push_back(bus.AddListener<GameEvents::RewardedVideoStarted>(
            [this](const GameEvents::RewardedVideoStarted& e) { events.push_back("started " + engine::EnumName(e.placement)); }));
        m_tokens.push_back(bus.AddListener<GameEvents::RewardedVideoFinished>(
            [this](const GameEvents::RewardedVideoFinished& e) { events.push_back("finished " + engine::EnumName(e.placement)); }));
        // An empty description leaves the line ending in a space, as in "failed Energy -1 ", and
        // the comparisons rely on that.
        m_tokens.push_back(bus.AddListener<GameEvents::RewardedVideoFailed>([this](const GameEvents::RewardedVideoFailed& e) {
            events.push_back("failed " + engine::EnumName(e.placement) + " " + std::to_string(e.errorCode) + " " + e.errorDescription);
        }));
        m_tokens.push_back(bus.AddListener<GameEvents::RewardedVideoRewarded>([this](const GameEvents::RewardedVideoRewarded& e) {
            events.push_back("rewarded " + engine::EnumName(e.placement) + " " + e.rewardName + " " + std::to_string(e.rewardAmount));
        }));
        m_tokens.push_back(bus.AddListener<GameEvents::RewardedVideoAvailabilityChanged>(
            [this](const GameEvents::RewardedVideoAvailabilityChanged& e) { events.push_back(e.available ? "available" : "unavailable"); }));
        // The reward the client reports. It shows up in the event lines as "coins 3".
        engine::AdsClient::Instance().SetRewardRecord({"DefaultRewardedVideo", "coins", 3});
        AdsManager::instance();
        // The facade's own session events come first.
        AnalyticsController::Instance();
        // Lets start-up notifications arrive first, then empties the lists, so that each test
        // compares only what it caused itself.
        Frames();
        events.clear();
        analytics.clear();
    }
    void TearDown() override {
        // The listeners write into the lists declared after m_tokens, and members are destroyed in
        // reverse order, so the lists would go first. Clearing the subscriptions here ends the
        // listening while the lists still exist.
        m_tokens.clear();
        ServiceHooks::Installed() = {};
        engine::AnalyticsClient::Instance().Reset();
        AnalyticsController::Reset();
        AdsManager::ResetForTests();
        engine::World::Reset();
        engine::AdsClient::Shutdown();
    }

    // The network's calls so far reach the game in the next frames.
    static void Frames(int n = 2) {
        // Waiting first makes sure the client has handed over everything it was asked to send.
        // Otherwise the frames could run before a callback arrived, and the result would depend on
        // timing.
        engine::AdsClient::Instance().WaitIdle();
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(engine::Time::kFixedDeltaTime);
    }
    static std::vector<std::string> ErrorPopups() {
        std::vector<std::string> texts;
        for (SimpleTextPopup* popup : engine::FindObjectsOfType<SimpleTextPopup>())
            texts.push_back(popup->title()->text() + ": " + popup->description()->text());
        return texts;
    }
    // Makes a callback that appends to answers, so a test sees both the value and how often the
    // caller was told. An empty list means no answer has come yet.
    std::function<void(bool)> Answer() {
        return [this](bool rewarded) { answers.push_back(rewarded); };
    }

    std::vector<engine::Subscription> m_tokens;
    std::vector<std::string> events;
    std::vector<std::string> analytics;
    std::vector<bool> answers;
};

TEST_F(AdsManagerTest, AWatchedVideoIsReportedWithItsPlacementAndCounted) {
    EXPECT_EQ(AdsManager::instance().AdsWatchedAmount(), 0);
    AdsManager::instance().ShowRewardedAds(Placement::Energy, Answer());
    Frames();
    // The reward follows the finish, and both name the placement given in the request.
    EXPECT_EQ(events, (std::vector<std::string>{"started Energy", "finished Energy", "rewarded Energy coins 3"}));
    EXPECT_EQ(analytics, (std::vector<std::string>{"ADS_AD_STARTED placement=Energy", "ADS_AD_WATCHED placement=Energy"}));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(AdsManager::instance().AdsWatchedAmount(), 1);
    // The count is also written to the preferences, not just held by the manager.
    EXPECT_EQ(engine::Prefs::GetInt("adsWatchedAmount"), 1);
    EXPECT_TRUE(ErrorPopups().empty());
}

TEST_F(AdsManagerTest, ARefusedRequestLeavesTheRunningVideosPlacement) {
    engine::AdsClient::Instance().SetScript({AdsCallback::Opened}); // the video stays open
    AdsManager::instance().ShowRewardedAds(Placement::MainScreen, Answer());
    AdsManager::instance().ShowRewardedAds(Placement::Energy, Answer());
    EXPECT_EQ(AdsManager::instance().placement(), Placement::MainScreen);
    // Checked before any frame has run: the refusal answers inside the call itself. It raises no
    // event either, as the event list below holds only the first video's lines.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the refused request hears at once";
    engine::AdsClient::Instance().Post(AdsCallback::Rewarded);
    engine::AdsClient::Instance().Post(AdsCallback::Closed);
    Frames();
    // Both callbacks are credited to MainScreen. Had the refused request overwritten the
    // placement, these lines would name Energy.
    EXPECT_EQ(events, (std::vector<std::string>{"started MainScreen", "finished MainScreen", "rewarded MainScreen coins 3"}));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// One way of having no video: whether the network is reachable, whether the client has a video,
// and the message the player should then see.
struct UnavailableCase {
    const char* name;
    bool network;
    bool video;
    const char* text;
};

class UnavailableTest : public TableTest<AdsManagerTest, UnavailableCase> {};

TEST_P(UnavailableTest, ARequestWithoutAVideoFailsAtOnceAndShowsWhy) {
    const UnavailableCase& c = GetParam();
    // A watched video first: its placement must survive the failed request.
    AdsManager::instance().ShowRewardedAds(Placement::ResultScreen);
    Frames();
    events.clear();
    analytics.clear();
    engine::AdsClient::Instance().SetNetworkReachable(c.network);
    engine::AdsClient::Instance().SetAvailable(c.video);
    Frames();
    // Switching network and video off can raise availability events, so the list is emptied again.
    // The analytics list is not, so the exact comparison below also shows that the switches log
    // nothing.
    events.clear();
    EXPECT_FALSE(AdsManager::instance().IsRewardedVideoAvailable());
    AdsManager::instance().ShowRewardedAds(Placement::Energy, Answer());
    Frames();
    // The event carries code -1 and an empty description. The reason in words is found in the
    // analytics line and the popup instead.
    EXPECT_EQ(events, std::vector<std::string>{"failed Energy -1 "});
    EXPECT_EQ(analytics, std::vector<std::string>{std::string("ADS_AD_FAILED placement=Energy fail_reason=") + c.text});
    EXPECT_EQ(ErrorPopups(), std::vector<std::string>{std::string("Error: ") + c.text});
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(AdsManager::instance().placement(), Placement::ResultScreen);
    // The one show counted is the ResultScreen video played at the start.
    EXPECT_EQ(engine::AdsClient::Instance().ShowCount(), 1) << "the network is not asked";
}

// When both are missing, the network's message wins over the missing video's.
const UnavailableCase kUnavailableCases[] = {
    {"no network", false, true, AdsManager::kNoNetworkText},
    {"no network and no video", false, false, AdsManager::kNoNetworkText},
    {"no video", true, false, AdsManager::kVideoUnavailableText},
};
INSTANTIATE_TEST_SUITE_P(, UnavailableTest, ::testing::ValuesIn(kUnavailableCases), CaseName{});

// The failure ends the request. The close and the reward posted after it must add no event, no
// second answer and nothing to the watched count.
TEST_F(AdsManagerTest, AShowFailureFollowedByACloseEndsOnceWithTheNetworksError) {
    engine::AdsClient::Instance().SetShowFailure(509, "No fill");
    AdsManager::instance().ShowRewardedAds(Placement::Energy, Answer());
    engine::AdsClient::Instance().Post(AdsCallback::Closed);
    engine::AdsClient::Instance().Post(AdsCallback::Rewarded);
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"started Energy", "failed Energy 509 No fill"}));
    EXPECT_EQ(analytics, (std::vector<std::string>{"ADS_AD_STARTED placement=Energy", "ADS_AD_FAILED placement=Energy fail_reason=No fill"}));
    EXPECT_EQ(ErrorPopups(), std::vector<std::string>{"Error: No fill"});
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(AdsManager::instance().AdsWatchedAmount(), 0);
}

TEST_F(AdsManagerTest, AvailabilityNotificationsCarryTheAvailabilityAtDelivery) {
    engine::AdsClient& client = engine::AdsClient::Instance();
    client.SetAvailable(false);
    // Lets the first notification leave the client before the state changes again, so that two of
    // them are waiting when the frames run.
    client.WaitIdle();
    client.SetAvailable(true);
    Frames();
    // The first was sent for a loss of availability but is delivered after the video came back, so
    // both report the state found at delivery.
    EXPECT_EQ(events, (std::vector<std::string>{"available", "available"}));
}

TEST_F(AdsManagerTest, AClosedVideoWithoutItsRewardFinishesAndPaysNothing) {
    // The script leaves the reward out, so the test can post it itself after the close.
    engine::AdsClient::Instance().SetScript({AdsCallback::Opened, AdsCallback::Closed});
    AdsManager::instance().ShowRewardedAds(Placement::MainScreen, Answer());
    Frames();
    EXPECT_EQ(events, (std::vector<std::string>{"started MainScreen", "finished MainScreen"}));
    EXPECT_TRUE(answers.empty()) << "a late reward may still come";
    engine::AdsClient::Instance().Post(AdsCallback::Rewarded);
    Frames();
    EXPECT_EQ(events.back(), "rewarded MainScreen coins 3") << "rewarded after closed still pays once";
    // The answer waits for the reward: the close alone gave none, and the late reward brings
    // exactly one.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

} // namespace
} // namespace Tarvik
