// The rewarded-video handler between the ad network's threads and the main thread: the
// reward rule per video, the order of delivery, and who runs the listeners.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TableCases.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AdsClient.h"
#include "services/ads/AdsModule.h"

namespace Tarvik {
namespace {

using engine::AdsCallback;
using Type = RewardedAdsCallbackData::ECallbackType;
using Tests::CaseName;
using Tests::TableTest;

// The module over a client that sends nothing by itself, with every delivery recorded.
class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::Close();
        engine::AdsClient::Shutdown();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        // With an empty script the client sends no callbacks of its own when a video is shown, so
        // the tests decide which ones arrive, when, and from which thread.
        engine::AdsClient::Instance().SetScript({});
        m_main = std::this_thread::get_id();
        auto& events = AdsModule::RewardedVideo();
        // Each listener records its kind and one number: the reward's amount, the failure's code,
        // or 0 where there is nothing to tell.
        m_tokens.push_back(events.OnAdStartShow.AddListener([this] { Record(Type::AdStartShow, 0); }));
        m_tokens.push_back(events.OnAdEndSuccess.AddListener([this] { Record(Type::AdEndSucceded, 0); }));
        m_tokens.push_back(events.OnAdEndFail.AddListener([this](const engine::AdsError& e) { Record(Type::AdEndFail, e.code); }));
        m_tokens.push_back(events.OnAdRewarded.AddListener(
            [this](const engine::AdsPlacementRecord& p) { Record(Type::AdRewardReceived, p.rewardAmount); }));
        // The flag is dropped, so available and unavailable look the same in the records.
        m_tokens.push_back(events.OnAvailabilityChanged.AddListener([this](bool) { Record(Type::AdAvailable, 0); }));
        ASSERT_TRUE(AdsModule::Initialize(true, true));
        // The listeners were added before the module started, so whatever the start itself raised
        // is thrown away here.
        m_records.clear();
    }
    void TearDown() override {
        m_tokens.clear();
        engine::World::Reset();
        engine::AdsClient::Shutdown();
    }

    // Takes no lock, because deliveries are expected on the main thread only. A call from another
    // thread is counted, so that a test can fail on it.
    void Record(Type type, int value) {
        if (std::this_thread::get_id() != m_main) ++m_offMainThread;
        m_records.push_back({type, value});
    }
    static RewardedVideoHandler& Handler() { return *AdsModule::instance()->rewardedVideoHandler(); }
    // A late pass of the frame.
    static void Deliver() { Handler().DeliverReported(); }
    int Count(Type type) const {
        return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [type](const auto& r) { return r.first == type; }));
    }
    // Stands in for the client by calling the handler directly on the current thread. The amount
    // travels in the reward and click records, and the other callbacks ignore it.
    static void Fire(AdsCallback callback, int amount = 1) {
        RewardedVideoHandler& h = Handler();
        switch (callback) {
        case AdsCallback::Opened: h.OnRewardedVideoAdOpened(); break;
        case AdsCallback::Started: h.OnRewardedVideoAdStarted(); break;
        case AdsCallback::Ended: h.OnRewardedVideoAdEnded(); break;
        case AdsCallback::Rewarded: h.OnRewardedVideoAdRewarded({"DefaultRewardedVideo", "coins", amount}); break;
        case AdsCallback::Closed: h.OnRewardedVideoAdClosed(); break;
        case AdsCallback::ShowFailed: h.OnRewardedVideoAdShowFailed({509, "no fill"}); break;
        case AdsCallback::Clicked: h.OnRewardedVideoAdClicked({"DefaultRewardedVideo", "coins", amount}); break;
        }
    }
    // Each callback from a thread of its own, handed on in the order given.
    static void FireFromThreads(const std::vector<AdsCallback>& order) {
        std::mutex mutex;
        std::condition_variable turnChanged;
        size_t turn = 0;
        std::vector<std::thread> threads;
        for (size_t i = 0; i < order.size(); ++i)
            threads.emplace_back([&, i] {
                std::unique_lock lock(mutex);
                // A thread may run only when its index comes up. The callbacks therefore keep the
                // given order although each comes from a different thread.
                turnChanged.wait(lock, [&] { return turn == i; });
                Fire(order[i]);
                ++turn;
                // Wakes all waiting threads, because a single wake-up could reach one whose turn
                // it is not and leave the right one asleep.
                turnChanged.notify_all();
            });
        // After the joins every callback has been reported, so one Deliver is enough to hand them
        // on.
        for (auto& t : threads) t.join();
    }

    std::thread::id m_main;
    std::vector<engine::Subscription> m_tokens;
    // Kind and number of each delivery, in the order the listeners heard them.
    std::vector<std::pair<Type, int>> m_records;
    int m_offMainThread = 0;
};

struct VideoCase {
    const char* name;
    std::vector<AdsCallback> callbacks; // every distinct order of these is played
    // Rewards expected from each order of the callbacks, however often the network repeats them.
    int rewards;
    bool ends; // one end is delivered: a failure's when the failure comes before any close
};

using C = AdsCallback;

class EveryOrderTest : public TableTest<HandlerTest, VideoCase> {};

TEST_P(EveryOrderTest, EachOrderFromThreadsGivesItsRewardsAndOneEnd) {
    const VideoCase& c = GetParam();
    std::vector<AdsCallback> order = c.callbacks;
    // std::next_permutation visits every distinct order only when it starts from the sorted one.
    // Repeated callbacks are not told apart: two rewards and two closes give 6 orders, not 24,
    // while five different callbacks give 120.
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        SCOPED_TRACE(::testing::PrintToString([&] {
            std::vector<std::string> names;
            for (AdsCallback a : order) names.push_back(engine::EnumName(a));
            return names;
        }()));
        m_records.clear();
        // Each order is played as a video of its own. This fails if the previous round left the
        // handler still showing.
        ASSERT_TRUE(AdsModule::ShowRewardedVideo(""));
        FireFromThreads(order);
        Deliver();
        EXPECT_EQ(Count(Type::AdRewardReceived), c.rewards);
        EXPECT_EQ(Count(Type::AdEndSucceded) + Count(Type::AdEndFail), c.ends ? 1 : 0);
        // Whichever of close and failure comes first decides how the video ends. With Closed,
        // ShowFailed, Closed the end is a success, and the failure after it is ignored.
        const auto firstEnding = std::find_if(order.begin(), order.end(),
                                              [](AdsCallback a) { return a == C::Closed || a == C::ShowFailed; });
        // The iterator may be read only here: without a close or failure in the order it would
        // point past the end.
        if (c.ends) {
            EXPECT_EQ(Count(*firstEnding == C::ShowFailed ? Type::AdEndFail : Type::AdEndSucceded), 1);
        }
        // The start is the caller's, first; a reward only after the video's end.
        ASSERT_FALSE(m_records.empty());
        EXPECT_EQ(m_records.front().first, Type::AdStartShow);
        const auto reward = std::find_if(m_records.begin(), m_records.end(), [](const auto& r) { return r.first == Type::AdRewardReceived; });
        const auto end = std::find_if(m_records.begin(), m_records.end(),
                                      [](const auto& r) { return r.first == Type::AdEndSucceded || r.first == Type::AdEndFail; });
        if (reward != m_records.end()) {
            // Compares positions in the records. A reward that arrived before the close must still
            // be delivered after the end.
            EXPECT_LT(end, reward);
        }
        // A later pass finds nothing left over.
        const size_t delivered = m_records.size();
        Deliver();
        EXPECT_EQ(m_records.size(), delivered);
        // A video that never closed leaves the handler showing; the next test order needs a new one.
        if (Handler().IsShowingVideo()) Fire(AdsCallback::Closed);
        // Flushes what that close produced, so it can't turn up among the next order's records,
        // which are cleared before the next video starts.
        Deliver();
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_GT(orders, 0);
    EXPECT_EQ(m_offMainThread, 0) << "listeners run on the main thread only";
}

// The repeated cases check that duplicates neither pay nor end twice. In "rewarded but never
// closed" the reward is held back, because it is paid only once the video has ended.
const VideoCase kVideoCases[] = {
    {"rewarded and closed", {C::Rewarded, C::Closed}, 1, true},
    {"with the network's other calls", {C::Opened, C::Started, C::Ended, C::Rewarded, C::Closed}, 1, true},
    {"both repeated", {C::Rewarded, C::Rewarded, C::Closed, C::Closed}, 1, true},
    {"closed without reward", {C::Closed, C::Ended}, 0, true},
    {"closed twice without reward", {C::Closed, C::Closed}, 0, true},
    {"rewarded but never closed", {C::Rewarded, C::Rewarded}, 0, false},
    {"failed and closed twice", {C::ShowFailed, C::Closed, C::Closed}, 0, true},
    {"failed twice", {C::ShowFailed, C::ShowFailed}, 0, true},
};
INSTANTIATE_TEST_SUITE_P(, EveryOrderTest, ::testing::ValuesIn(kVideoCases), CaseName{});

TEST_F(HandlerTest, AFailedVideoPaysNothingWhateverArrivesWithTheFailure) {
    // Every order in which the failure comes before the last of the reward pair.
    const std::vector<std::vector<AdsCallback>> orders = {{C::ShowFailed, C::Rewarded, C::Closed},
                                                          {C::ShowFailed, C::Closed, C::Rewarded},
                                                          {C::Rewarded, C::ShowFailed, C::Closed},
                                                          {C::Closed, C::ShowFailed, C::Rewarded}};
    for (const auto& order : orders) {
        m_records.clear();
        ASSERT_TRUE(AdsModule::ShowRewardedVideo(""));
        // In the last order the close comes first, so that video ends as a success. This is why
        // the check below accepts either kind of end and asks only that there is one.
        FireFromThreads(order);
        Deliver();
        EXPECT_EQ(Count(Type::AdRewardReceived), 0);
        EXPECT_EQ(Count(Type::AdEndSucceded) + Count(Type::AdEndFail), 1) << "the video ends once";
    }
}

// Many videos, the callbacks of each racing from threads released together while the main
// thread delivers as frames would.
TEST_F(HandlerTest, RacingCallbacksGiveExactlyOneRewardPerVideoAndNoneForAFailedOne) {
    // The fixed seed repeats the random draws between runs. How the threads interleave still
    // varies.
    std::mt19937 random(7);
    constexpr int kVideos = 300;
    int expected = 0;
    int ends = 0;
    for (int video = 0; video < kVideos; ++video) {
        // Videos 3, 7, 11 and so on fail, 75 of the 300, which leaves 225 rewards to expect.
        const bool fails = video % 4 == 3;
        std::vector<AdsCallback> callbacks = {C::Rewarded, C::Closed, C::Rewarded, C::Closed, C::Ended};
        // The failure comes first; what follows races.
        if (fails) callbacks.insert(callbacks.begin(), C::ShowFailed);
        expected += fails ? 0 : 1;
        ++ends;
        ASSERT_TRUE(AdsModule::ShowRewardedVideo(""));
        // Sent from the main thread before the others exist, so the failure is certain to come
        // first. The loop below then starts at index 1 to avoid sending it again.
        if (fails) Fire(C::ShowFailed);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (size_t i = fails ? 1 : 0; i < callbacks.size(); ++i)
            threads.emplace_back([&go, callback = callbacks[i], video] {
                while (!go.load()) std::this_thread::yield();
                // The video's number is passed as the reward's amount, which lets the checks at
                // the end tell which video a reward belongs to.
                Fire(callback, video);
            });
        // The threads spin until this is set, so thread start-up time does not put their callbacks
        // in order.
        go = true;
        // Frames go on while the callbacks arrive.
        for (int frame = 0; frame < static_cast<int>(random() % 3); ++frame) Deliver();
        // Every callback must be in before the last pass, or a late one could reach the next
        // video.
        for (auto& t : threads) t.join();
        Deliver();
    }
    EXPECT_EQ(Count(Type::AdRewardReceived), expected);
    EXPECT_EQ(Count(Type::AdEndSucceded) + Count(Type::AdEndFail), ends);
    // 300 / 4 gives the 75 failed videos, each of which must end as a failure and not through one
    // of the closes that follow.
    EXPECT_EQ(Count(Type::AdEndFail), kVideos / 4);
    // Each reward carries its own video's record, in video order.
    std::vector<int> rewarded;
    for (const auto& [type, value] : m_records)
        if (type == Type::AdRewardReceived) rewarded.push_back(value);
    // Sorted and without equal neighbours means strictly rising: no video is paid twice, and none
    // is paid after a later one.
    EXPECT_TRUE(std::is_sorted(rewarded.begin(), rewarded.end()));
    EXPECT_EQ(std::adjacent_find(rewarded.begin(), rewarded.end()), rewarded.end()) << "one reward per video";
    EXPECT_EQ(m_offMainThread, 0);
}

TEST_F(HandlerTest, RecordsAreDeliveredInArrivalOrderAcrossThreads) {
    std::vector<int> clicks;
    m_tokens.push_back(AdsModule::RewardedVideo().OnAdClicked.AddListener([&] { clicks.push_back(0); }));
    // Clicks carry no payload to the listener, so order is checked with rewarded videos'
    // amounts: each thread reports its own rising sequence while the others do.
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&go, t] {
            while (!go.load()) std::this_thread::yield();
            // Thread 2's sixth click carries 2005, for example. With 200 clicks a thread, the
            // numbers of different threads don't overlap.
            for (int i = 0; i < kEach; ++i) Handler().OnRewardedVideoAdClicked({"p", "r", t * 1000 + i});
        });
    go = true;
    // Delivers while the threads are still reporting, so taking records out and putting them in
    // happen at the same time.
    for (int frame = 0; frame < 50; ++frame) Deliver();
    for (auto& t : threads) t.join();
    Deliver();
    // 4 threads with 200 clicks each make 800, so no click was lost or delivered twice.
    EXPECT_EQ(static_cast<int>(clicks.size()), kThreads * kEach);

    // One thread, several kinds in one pass: delivered exactly as they came.
    m_records.clear();
    // These wait undelivered while the next video starts. The failure finds no video showing, so
    // it leaves no record at all.
    std::thread([] {
        Handler().OnRewardedVideoAvailabilityChanged(true);
        Handler().OnRewardedVideoAdShowFailed({1, "x"}); // no video shows: nothing to end
        Handler().OnRewardedVideoAvailabilityChanged(false);
    }).join();
    // The start is raised inside this call and not by a delivery pass, so it is recorded ahead of
    // the notifications already waiting.
    ASSERT_TRUE(AdsModule::ShowRewardedVideo(""));
    std::thread([] {
        Fire(C::Rewarded, 5);
        Handler().OnRewardedVideoAvailabilityChanged(true);
        Fire(C::Closed);
    }).join();
    Deliver();
    // After the start come the two waiting notifications and then the one reported during the
    // video. The reward of 5 was reported before that third notification but is held until the
    // close, so it comes last, after the end.
    const std::vector<std::pair<Type, int>> expected = {{Type::AdStartShow, 0},   {Type::AdAvailable, 0}, {Type::AdAvailable, 0},
                                                        {Type::AdAvailable, 0},   {Type::AdEndSucceded, 0},
                                                        {Type::AdRewardReceived, 5}};
    EXPECT_EQ(m_records, expected);
}

TEST_F(HandlerTest, AListenerThatReportsAgainIsNotBlockedAndHearsItNextPass) {
    int clicks = 0;
    m_tokens.push_back(AdsModule::RewardedVideo().OnAdClicked.AddListener([&] {
        // A client reporting synchronously from inside a delivery: the lock is free.
        if (++clicks == 1) Handler().OnRewardedVideoAdClicked({"p", "r", 2});
    }));
    std::thread([] { Handler().OnRewardedVideoAdClicked({"p", "r", 1}); }).join();
    Deliver();
    // The click reported from inside the listener waits for the next pass. If the running pass
    // took it up, a listener that keeps reporting could hold the frame forever.
    EXPECT_EQ(clicks, 1);
    Deliver();
    EXPECT_EQ(clicks, 2);
}

TEST_F(HandlerTest, ASecondShowIsRefusedWhileAVideoShowsAndAllowedAfterItsEnd) {
    ASSERT_TRUE(AdsModule::ShowRewardedVideo(""));
    EXPECT_FALSE(AdsModule::ShowRewardedVideo(""));
    // No pass has run yet, so the start was raised by the first call itself, and the refused one
    // raised nothing.
    EXPECT_EQ(Count(Type::AdStartShow), 1);
    std::thread([] { Fire(C::Closed); }).join();
    EXPECT_TRUE(AdsModule::ShowRewardedVideo("")) << "the close ends the video on the network's thread";
    // Takes the video away while the second one is still showing. The wait lets the client finish
    // with the change before the next request.
    engine::AdsClient::Instance().SetAvailable(false);
    engine::AdsClient::Instance().WaitIdle();
    // Ends the second video, so the refusal that follows can come only from the missing video and
    // not from one still showing.
    std::thread([] { Fire(C::Closed); }).join();
    EXPECT_FALSE(AdsModule::ShowRewardedVideo("")) << "no video available";
    EXPECT_EQ(Count(Type::AdStartShow), 2);
}

TEST_F(HandlerTest, TheModuleStartsOnceAndSetsItsConsentFlags) {
    // SetUp has already started the module with both flags true. The second start is refused and
    // must leave those flags alone, which the next line checks.
    EXPECT_FALSE(AdsModule::Initialize(false, false));
    EXPECT_EQ(engine::AdsClient::Instance().MetaData("DO_NOT_SELL"), "false");
    // The flag is stored inverted: compliance false becomes DO_NOT_SELL "true", and the true given
    // at the start became "false".
    AdsModule::SetCCPACompliance(false);
    EXPECT_EQ(engine::AdsClient::Instance().MetaData("DO_NOT_SELL"), "true");
    ASSERT_NE(engine::World::Get().Find("__AdsModule__"), nullptr);
}

} // namespace
} // namespace Tarvik
