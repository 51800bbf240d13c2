// The daily missions over the small game: drawing, progress from the game's events, the reset
// grid, rewards, collection and how the missions reach the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TableCases.h"
#include "core/progress/ProgressFixture.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"
#include "core/settings/KeyTables.h"
#include "core/timers/TimersManager.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "meta/missions/DailyMissionsManager.h"

namespace Tarvik::ProgressTests {
namespace {

using Id = DailyMissionId;
using Manager = DailyMissionsManager;
using State = Manager::DailyMissionState;
using Tests::CaseName;
using Tests::TableTest;

// The parse result is dereferenced without a check, so pass well-formed literals only.
engine::SystemTime At(const char* iso) { return *engine::WallClock::ParseIso8601(iso); }

void Raise(const KEventManager::GameEvent& e) { KEventManager::EventManager::Instance().Raise(e); }

DailyMissionsSettings::Mission Kind(Id id, std::vector<DailyMissionsSettings::Goal> goals, int weight = 1) {
    return {id, "Do %1 things", weight, 0, std::move(goals)};
}

// Three kinds, one currency, every goal size weighted alike.
DailyMissionsSettings BaseSettings() {
    DailyMissionsSettings s;
    // Both durations are in seconds: a day for the cycle and an hour for the notification.
    // missionsByWorlds is left unset, which means one mission per world.
    s.cycleDuration = 86400;
    s.prematurityNotificationOffset = 3600;
    s.currencyWeights = {{CurrencyType::Soft, 1}};
    s.goalWeights = {{GoalType::Small, 1}, {GoalType::Medium, 1}, {GoalType::Large, 1}};
    s.rewards = {{CurrencyType::Soft, 100, 1.5f, 1.2f}};
    // The goal lists differ in the sizes they offer: PlayMatches has no Large goal and WinMatches
    // no Medium one. Tests also rely on the order of the kinds and on the Small goals of 10, 2 and
    // 1.
    s.missions = {Kind(Id::EatQuogs, {{GoalType::Small, 10}, {GoalType::Medium, 20}, {GoalType::Large, 30}}),
                  Kind(Id::PlayMatches, {{GoalType::Small, 2}, {GoalType::Medium, 4}}),
                  Kind(Id::WinMatches, {{GoalType::Small, 1}, {GoalType::Large, 3}})};
    s.refreshable = true;
    s.refreshCurrencyType = CurrencyType::Hard;
    s.refreshPrice = 5;
    return s;
}

class MissionsTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // The clock stands at 13:20 local time, two hours east of UTC. Local midnight is 10 h 40
        // min away, or 38400 seconds, the countdown that several tests expect.
        engine::WallClock::SetForTests(At("2024-05-05T13:20:00+02:00"), 120);
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& name, const engine::AnalyticsParams& params) {
            events.emplace_back(name, params);
        });
        // The first callback counts cancelled notifications, the second keeps the delay in seconds
        // of each one scheduled.
        Manager::SetNotificationScheduler([this] { ++cancelled; }, [this](int seconds) { scheduled.push_back(seconds); });
        Use(BaseSettings());
    }
    void TearDown() override {
        ProgressTest::TearDown();
        engine::WallClock::ClearOverride();
        AnalyticsController::Reset();
        engine::AnalyticsClient::Instance().Reset();
        // The scheduler callbacks capture this fixture, so they must be gone before the object is
        // destroyed.
        Manager::SetNotificationScheduler(nullptr, nullptr);
    }
    void Use(DailyMissionsSettings settings) {
        // The settings are kept in a member because the loader captures this and can run after Use
        // has returned.
        m_settings = std::move(settings);
        LocalSettings::SetLoader([this](LocalSettings&) {
            LoadSmallGame();
            // The number of own units that makes a win count for WinMatchesMaxQuogs; the event
            // table tests 19 and 20 around it.
            LocalSettings::Add(Keys::Game::quogsVictoryAmount, 20);
            m_settings.ApplyToLocalSettings();
        });
        // Makes the new loader's values take effect. Call Use before the first Missions(), since
        // the manager checks the settings and draws its missions when it starts.
        LocalSettings::ResetForTests();
    }
    // Missions saved before the manager starts.
    static void Save(const std::vector<Id>& ids, GoalType goal, const char* resetTime = "2024-05-06T00:00:00+02:00") {
        Manager::Progress progress;
        progress.resetTime = At(resetTime);
        // Each mission starts in progress with nothing done and no matches seen. The order of ids
        // becomes the order of the missions.
        for (Id id : ids) progress.missionsProgresses.push_back({id, {goal, CurrencyType::Soft, 0, State::InProgress, 0}});
        // Written under the key and in the JSON form that the manager itself uses, so a manager
        // started afterwards resumes these missions and does not draw its own.
        engine::Prefs::SetString(Manager::s_dailyMissionsProgressKey, Manager::Progress::ToJson(progress));
    }
    // The first call in a test starts the manager, so settings and saved missions must be in place
    // by then.
    static Manager& Missions() { return *Manager::Instance(); }
    // Runs one world frame, in which the manager writes changes that are still pending.
    static void Frame() { engine::World::Get().Frame(0.02f); }
    static Manager::Progress Saved() {
        // Reads the store and not the manager's memory, so a difference between the two shows a
        // change not yet written. The key must exist, as the parsed result is dereferenced
        // unchecked.
        return *Manager::Progress::FromJson(engine::Prefs::GetString(Manager::s_dailyMissionsProgressKey));
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; }));
    }

    std::vector<std::pair<std::string, engine::AnalyticsParams>> events;
    int cancelled = 0;
    std::vector<int> scheduled;

private:
    DailyMissionsSettings m_settings;
};

// ---- the asset ----

TEST_F(MissionsTest, TheShippedAssetLoadsUnderTheIdsRemoteValuesName) {
    // Points the resources at the source data for this test. previous is initialised before the
    // constructor body changes the directory, and the destructor restores it even when a failed
    // ASSERT leaves the test early.
    struct DataDir {
        std::filesystem::path previous = engine::Resources::DataDir();
        DataDir() { engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR); }
        ~DataDir() { engine::Resources::SetDataDir(previous); }
    } shipped;
    LocalSettings::SetLoader([](LocalSettings&) { DailyMissionsSettings::Load("Settings/DailyMissionsSettings"); });
    LocalSettings::ResetForTests();
    EXPECT_EQ(LocalSettings::GetInt({Keys::Type::Int, "dailyMissions.cycleDuration"}), 86400);
    EXPECT_EQ(LocalSettings::GetString({Keys::Type::String, "dailyMissions.missionsByWorlds"}), R"({"1":2,"2":3,"3":4})");
    EXPECT_EQ(LocalSettings::GetInt({Keys::Type::Int, "dailyMissions.goalWeight.Large"}), 1);
    EXPECT_EQ(LocalSettings::GetInt({Keys::Type::Int, "dailyMissions.currencyWeight.Soft"}), 3);
    EXPECT_EQ(LocalSettings::GetInt({Keys::Type::Int, "dailyMissions.rewardsSoft.base"}), 50);
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat({Keys::Type::Float, "dailyMissions.rewardsHard.worldProgressMultiplier"}), 1.1f);
    EXPECT_EQ(LocalSettings::GetString({Keys::Type::String, "dailyMissions.missions.EatQuogs.description"}), "Eat %1 enemy quogs");
    EXPECT_EQ(LocalSettings::GetInt({Keys::Type::Int, "dailyMissions.missions.EatQuogs.goals.Large"}), 300);
    EXPECT_EQ(LocalSettings::GetString({Keys::Type::String, "dailyMissions.refreshCurrencyType"}), "Hard");
    EXPECT_TRUE(LocalSettings::GetBool({Keys::Type::Bool, "dailyMissions.refreshable"}));
    EXPECT_EQ(DailyMissionsSettings::GetRefreshPrice(), (std::pair{CurrencyType::Hard, 5}));
    // The keys of missionsByWorlds are world counts and the values mission counts: two worlds give
    // 3 missions. Five worlds have no entry, so the count of worlds itself is used.
    EXPECT_EQ(DailyMissionsSettings::GetMissionsNumber(2), 3);
    EXPECT_EQ(DailyMissionsSettings::GetMissionsNumber(5), 5) << "no entry: one per world";
    // Every kind the game draws has goals, and WatchAds offers no Large one.
    const auto ids = DailyMissionsSettings::GetDailyMissionIds();
    EXPECT_EQ(ids.front(), Id::EatQuogs);
    for (Id id : ids) EXPECT_FALSE(DailyMissionsSettings::GetDailyMissionGoals(id).empty()) << engine::EnumName(id);
    // A size that a kind does not offer reads as a goal of 0, so 0 means absent and not already
    // reached.
    EXPECT_EQ(DailyMissionsSettings::GetDailyMissionGoal(Id::WatchAds, GoalType::Large), 0);
}

// ---- first start and saved form ----

TEST_F(MissionsTest, AFirstStartDrawsSavesAndSetsTheCountdownAndTheNotification) {
    Use([] {
        auto s = BaseSettings();
        s.missionsByWorlds = R"({"1":3})";
        return s;
    }());
    // Nothing was saved before, so starting the manager draws a set of missions.
    Manager& missions = Missions();
    ASSERT_TRUE(engine::Prefs::HasKey(Manager::s_dailyMissionsProgressKey)) << "the first generation is written at once";
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 3);
    const Manager::Progress saved = Saved();
    EXPECT_EQ(saved.resetTime, At("2024-05-06T00:00:00+02:00"));
    // Until a Large goal is drawn every draw asks for one; only EatQuogs and WinMatches offer it.
    const auto large = std::count_if(saved.missionsProgresses.begin(), saved.missionsProgresses.end(),
                                     [](const auto& m) { return m.second.goalType == GoalType::Large; });
    // Three missions from three kinds use all of them, so a kind with a Large goal is sure to come
    // up whatever the random draw.
    EXPECT_GE(large, 1);
    EXPECT_EQ(TimersManager::Instance()->SecondsLeft(TimerId::DailyMissionsReset), 10 * 3600 + 40 * 60);
    EXPECT_EQ(cancelled, 1);
    // The notification leads the reset by the configured offset: 38400 - 3600 = 34800 seconds.
    EXPECT_EQ(scheduled, (std::vector<int>{10 * 3600 + 40 * 60 - 3600}));
    // Has to be an ASSERT: the lookup below dereferences the found event, which would be invalid
    // if there were none.
    ASSERT_EQ(Count("MISSIONS_MISSION_ADDED"), 3);
    const auto added = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "MISSIONS_MISSION_ADDED"; })->second;
    ASSERT_EQ(added.size(), 3u);
    // The kind and the goal size depend on the draw, so only the names of those parameters are
    // compared. The currency is fixed by its single weight, so its value can be checked too, in
    // lower case.
    EXPECT_EQ(added[0].first, "mission_type");
    EXPECT_EQ(added[1], (std::pair<std::string, engine::AnalyticsValue>{"reward_type", std::string("soft")}));
    EXPECT_EQ(added[2].first, "scale");
}

TEST_F(MissionsTest, TheResetTimeIsSavedWithItsUtcOffsetAndReadsBackAsTheSameInstant) {
    Missions();
    const std::string text = engine::Prefs::GetString(Manager::s_dailyMissionsProgressKey);
    // The text is matched in two pieces so that the test does not depend on how fractions of a
    // second are written between the time and the offset.
    EXPECT_NE(text.find(R"("resetTime":"2024-05-06T00:00:00)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(+02:00")"), std::string::npos) << text;
    // Read in another zone, the saved instant stays the same.
    engine::WallClock::SetForTests(At("2024-05-05T13:20:00+02:00"), -300);
    // The offset in the text decides the instant. If the reader used the local zone instead, now
    // five hours west of UTC, the result would be seven hours off.
    EXPECT_EQ(Manager::Progress::FromJson(text)->resetTime, At("2024-05-06T00:00:00+02:00"));
}

// ---- the reset grid ----

struct GridCase {
    const char* name;
    int cycle;
    // Minutes east of UTC, matching the offsets in the times: 120 for +02:00, -300 for -05:00. It
    // sets where local midnight, the start of the grid, lies.
    int offsetMinutes;
    const char* now;
    const char* reset;
};

class ResetGridTest : public TableTest<MissionsTest, GridCase> {};

TEST_P(ResetGridTest, ResetsFallOnTheCycleGridFromLocalMidnight) {
    const GridCase& c = GetParam();
    EXPECT_EQ(Manager::NextResetTime(At(c.now), c.cycle, c.offsetMinutes), At(c.reset));
}

// The reset is the first grid step strictly after now. With six hours, 13:20 lies between 12:00
// and 18:00 and gives 18:00, while 06:00 exactly gives 12:00 and not itself. The grid follows
// local time: 23:30 UTC is already 01:30 on 6 May at +02:00, so the next midnight is that of 7
// May.
const GridCase kGridCases[] = {
    {"a day, afternoon", 86400, 120, "2024-05-05T13:20:00+02:00", "2024-05-06T00:00:00+02:00"},
    {"a day, at midnight itself", 86400, 120, "2024-05-06T00:00:00+02:00", "2024-05-07T00:00:00+02:00"},
    {"a day, a second before midnight", 86400, 120, "2024-05-05T23:59:59+02:00", "2024-05-06T00:00:00+02:00"},
    {"a day, UTC midnight is not local midnight", 86400, 120, "2024-05-05T23:30:00+00:00", "2024-05-07T00:00:00+02:00"},
    {"six hours, early morning", 21600, 120, "2024-05-05T05:59:59+02:00", "2024-05-05T06:00:00+02:00"},
    {"six hours, on a step", 21600, 120, "2024-05-05T06:00:00+02:00", "2024-05-05T12:00:00+02:00"},
    {"six hours, afternoon", 21600, 120, "2024-05-05T13:20:00+02:00", "2024-05-05T18:00:00+02:00"},
    {"six hours, late evening", 21600, 120, "2024-05-05T23:30:00+02:00", "2024-05-06T00:00:00+02:00"},
    {"six hours, west of UTC", 21600, -300, "2024-05-05T13:20:00-05:00", "2024-05-05T18:00:00-05:00"},
};
INSTANTIATE_TEST_SUITE_P(, ResetGridTest, ::testing::ValuesIn(kGridCases), CaseName{});

// ---- start-up values ----

struct StartupCase {
    const char* name;
    int cycle;
    const char* missionsByWorlds;
    int cycleAfter;
    const char* missionsByWorldsAfter;
};

class StartupValuesTest : public TableTest<MissionsTest, StartupCase> {};

TEST_P(StartupValuesTest, InvalidValuesAreReplacedByTheDefaultsWithoutStalling) {
    const StartupCase& c = GetParam();
    auto s = BaseSettings();
    s.cycleDuration = c.cycle;
    s.missionsByWorlds = c.missionsByWorlds;
    Use(s);
    Manager& missions = Missions(); // a cycle of 0 would loop for ever drawing the reset time
    // Read back through LocalSettings because the manager writes the replacement there on
    // starting; later readers then see the same valid value.
    EXPECT_EQ(LocalSettings::GetInt(DailyMissionsSettings::GetCycleDurationKey()), c.cycleAfter);
    EXPECT_EQ(LocalSettings::GetString(DailyMissionsSettings::GetMissionsByWorldsKey()), c.missionsByWorldsAfter);
    // Time left is above zero and at most one cycle. The six-hour row, for example, has 4 h 40 min
    // from 13:20 to 18:00, or 16800 of 21600 seconds.
    EXPECT_GT(missions.GetResetSeconds(), 0);
    EXPECT_LE(missions.GetResetSeconds(), c.cycleAfter);
}

// A bad mission count is replaced as a whole by the empty default, which means one mission per
// world. Being valid JSON is not enough: the list has the wrong shape, "one" is not a world count
// and -2 is not a possible number of missions.
const StartupCase kStartupCases[] = {
    {"valid values stay", 21600, R"({"1":2,"2":3})", 21600, R"({"1":2,"2":3})"},
    {"a cycle of zero", 0, "", 86400, ""},
    {"a negative cycle", -3600, "", 86400, ""},
    {"a mission count that is no JSON", 86400, R"({"1":)", 86400, ""},
    {"a world count that is no number", 86400, R"({"one":2})", 86400, ""},
    {"a negative mission count", 86400, R"({"1":-2})", 86400, ""},
    {"a list instead of an object", 86400, "[1,2]", 86400, ""},
};
INSTANTIATE_TEST_SUITE_P(, StartupValuesTest, ::testing::ValuesIn(kStartupCases), CaseName{});

TEST_F(MissionsTest, WithoutAnySettingsTheManagerStartsOnADayCycle) {
    // Loads the small game alone, so the mission settings are absent altogether, not invalid as in
    // the table above.
    LocalSettings::SetLoader([](LocalSettings&) { LoadSmallGame(); });
    LocalSettings::ResetForTests();
    DailyMissionsSettings::GetCycleDuration(); // a read before the start-up check must not hide it
    Manager& missions = Missions();
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 0) << "no kinds, no missions";
    EXPECT_EQ(missions.GetResetSeconds(), 10 * 3600 + 40 * 60);
}

// ---- how many missions ----

struct CountCase {
    const char* name;
    const char* missionsByWorlds;
    bool goallessKind; // WinMatches lists no goal size
    int missions;
};

class MissionCountTest : public TableTest<MissionsTest, CountCase> {};

TEST_P(MissionCountTest, NeverMoreMissionsThanKindsThatCanBeDrawn) {
    const CountCase& c = GetParam();
    auto s = BaseSettings();
    s.missionsByWorlds = c.missionsByWorlds;
    // Picks WinMatches by its place in BaseSettings, so reordering the kinds there would empty
    // another one's goals.
    if (c.goallessKind) s.missions[2].goals.clear();
    Use(s);
    Manager& missions = Missions();
    // The draw is random, so the count and the absence of duplicates are checked over twenty
    // seeds. Each generation replaces the previous set; otherwise the count would grow from one
    // seed to the next.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        missions.GenerateDailyMissions();
        const auto ids = missions.GetActiveMissions(false);
        ASSERT_EQ(static_cast<int>(ids.size()), c.missions) << "seed " << seed;
        EXPECT_EQ(std::set<Id>(ids.begin(), ids.end()).size(), ids.size()) << "a kind is drawn once";
        if (c.goallessKind) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), Id::WinMatches), 0) << "a kind with no goals is never drawn";
        }
    }
}

// The result is the smaller of the requested count and the kinds that have goals: 7 of three kinds
// gives 3, and 3 gives 2 once WinMatches has no goals. The small game starts with one world, so an
// entry for two worlds does not apply and one mission is drawn.
const CountCase kCountCases[] = {
    {"one per world when empty", "", false, 1},
    {"as stored", R"({"1":2})", false, 2},
    {"no entry for the worlds", R"({"2":3})", false, 1},
    {"more than there are kinds", R"({"1":7})", false, 3},
    {"more than kinds with goals", R"({"1":3})", true, 2},
};
INSTANTIATE_TEST_SUITE_P(, MissionCountTest, ::testing::ValuesIn(kCountCases), CaseName{});

// ---- the mission event table ----

DailyMissionsSettings EveryKind() {
    auto s = BaseSettings();
    s.missions.clear();
    // Walks the enum, so a newly added kind joins the test by itself. The goal of 1000 is far
    // above any single advance in the table, so no mission completes and stops counting.
    for (Id id : engine::EnumValues<Id>())
        if (id != Id::Undefined) s.missions.push_back(Kind(id, {{GoalType::Large, 1000}}));
    return s;
}

// enemies holds the units each enemy has left, so all zeros mean that every enemy was eaten.
// damaged is the number of opponents hurt and is what EatDistinctEnemies grows by.
GameEvents::MatchPlayed Match(bool victory, int quogs, std::vector<int> enemies, int damaged, bool tutorial = false) {
    GameEvents::MatchPlayed e;
    e.victory = victory;
    e.isTutorial = tutorial;
    e.quogsAmount = quogs;
    e.enemiesQuogsAmount = std::move(enemies);
    e.playersDamaged = damaged;
    return e;
}

struct EventCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must build
    // their events themselves.
    void (*raise)();
    // Lists just the kinds that move; a kind left out is expected to stay at 0.
    std::vector<std::pair<Id, int>> advances;
    // True if the event is a played match, which adds one match seen to every active mission,
    // including those it does not advance.
    bool match;
};

class MissionEventTest : public TableTest<MissionsTest, EventCase> {};

TEST_P(MissionEventTest, EachEventAdvancesItsMissions) {
    const EventCase& c = GetParam();
    Use(EveryKind());
    std::vector<Id> all;
    for (Id id : engine::EnumValues<Id>())
        if (id != Id::Undefined) all.push_back(id);
    // Saving every kind directly makes all of them active at once, without depending on the draw
    // or the mission count.
    Save(all, GoalType::Large);
    Manager& missions = Missions();
    c.raise();
    for (Id id : all) {
        int expected = 0;
        for (const auto& [advanced, delta] : c.advances)
            if (advanced == id) expected = delta;
        // Checks all kinds and not just the listed ones, so an event that moves a mission it
        // should not move fails as well.
        EXPECT_EQ(missions.GetDailyMissionProgress(id).first, expected) << engine::EnumName(id);
        EXPECT_EQ(missions.GetDailyMissionMatchesSeen(id), c.match ? 1 : 0) << engine::EnumName(id);
    }
}

// The victory amount is 20, so a win with 19 units leaves WinMatchesMaxQuogs alone and one with 20
// advances it. WinMatchesAteAllEnemies needs no victory: the lost match with three enemies at zero
// advances it too. A tutorial match still counts for PlayMatches, and with 0 damaged opponents
// EatDistinctEnemies does not move.
const EventCase kEventCases[] = {
    {"a unit eaten", [] { Raise(GameEvents::QuogEaten{}); }, {{Id::EatQuogs, 1}}, false},
    {"a tree eaten up", [] { Raise(GameEvents::TreeOrBushEaten{}); }, {{Id::EatTreesBushes, 1}}, false},
    {"an upgrade", [] { Raise(GameEvents::QuogUpgraded{}); }, {{Id::BuyQuogsUpgrades, 1}}, false},
    {"an unlock", [] { Raise(GameEvents::QuogUnlocked{}); }, {{Id::UnlockQuog, 1}}, false},
    {"a video of any placement",
     [] {
         GameEvents::RewardedVideoRewarded e;
         e.placement = AdsPlacement::Energy;
         Raise(e);
     },
     {{Id::WatchAds, 1}},
     false},
    {"a lost tutorial match", [] { Raise(Match(false, 5, {3, 2}, 0, true)); }, {{Id::PlayMatches, 1}}, true},
    {"a win with few units",
     [] { Raise(Match(true, 19, {2, 1}, 1)); },
     {{Id::PlayMatches, 1}, {Id::WinMatches, 1}, {Id::EatDistinctEnemies, 1}},
     true},
    {"a win with the most units and every enemy eaten",
     [] { Raise(Match(true, 20, {0, 0}, 2)); },
     {{Id::PlayMatches, 1}, {Id::WinMatches, 1}, {Id::WinMatchesMaxQuogs, 1}, {Id::WinMatchesAteAllEnemies, 1}, {Id::EatDistinctEnemies, 2}},
     true},
    {"a loss with every enemy eaten",
     [] { Raise(Match(false, 0, {0, 0, 0}, 3)); },
     {{Id::PlayMatches, 1}, {Id::WinMatchesAteAllEnemies, 1}, {Id::EatDistinctEnemies, 3}},
     true},
    {"a collect is no progress",
     [] {
         GameEvents::DailyMissionCollected e;
         e.missionId = Id::EatQuogs;
         Raise(e);
     },
     {},
     false},
};
INSTANTIATE_TEST_SUITE_P(, MissionEventTest, ::testing::ValuesIn(kEventCases), CaseName{});

TEST_F(MissionsTest, AMissionCompletesAtItsGoalOnceAndStopsThere) {
    Save({Id::PlayMatches}, GoalType::Small); // goal 2
    Manager& missions = Missions();
    int completedEvents = 0;
    auto listener = KEventManager::EventManager::Instance().AddListener<GameEvents::DailyMissionCompleted>(
        [&](const GameEvents::DailyMissionCompleted& e) { completedEvents += e.missionId == Id::PlayMatches; });
    // The goal is 2, so the first match leaves the mission at 1, the second completes it and the
    // third must change nothing.
    Raise(Match(false, 3, {1}, 0));
    EXPECT_EQ(missions.GetDailyMissionState(Id::PlayMatches), State::InProgress);
    Raise(Match(false, 3, {1}, 0));
    Raise(Match(false, 3, {1}, 0));
    EXPECT_EQ(missions.GetDailyMissionState(Id::PlayMatches), State::Completed);
    EXPECT_EQ(missions.GetDailyMissionProgress(Id::PlayMatches), (std::pair{2, 2}));
    // Progress is applied before the matches are counted. The first match is counted; the second
    // completes the mission first and is therefore left out. The analytics event below reports the
    // same 1 as games_played.
    EXPECT_EQ(missions.GetDailyMissionMatchesSeen(Id::PlayMatches), 1) << "counted only while in progress";
    EXPECT_EQ(completedEvents, 1);
    EXPECT_EQ(missions.GetTotalCompletedMissions(), 1);
    ASSERT_EQ(Count("MISSIONS_MISSION_COMPLETED"), 1);
    const auto completed = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "MISSIONS_MISSION_COMPLETED"; });
    EXPECT_EQ(completed->second.back(), (std::pair<std::string, engine::AnalyticsValue>{"games_played", std::int64_t{1}}));
}

// ---- rewards ----

struct RewardCase {
    const char* name;
    int base;
    float goalMultiplier;
    float worldMultiplier;
    GoalType goal;
    int worlds;
    int amount;
};

class RewardTest : public TableTest<MissionsTest, RewardCase> {};

// The rows follow base * goalMultiplier^step * worldMultiplier^(worlds - 1), with steps 0, 1 and 2
// for Small, Medium and Large. The first row is 100 * 1.5^2 * 1.2^2 = 324.
TEST_P(RewardTest, RoundsToTheNearestWithHalvesToEven) {
    const RewardCase& c = GetParam();
    auto s = BaseSettings();
    s.rewards = {{CurrencyType::Hard, c.base, c.goalMultiplier, c.worldMultiplier}};
    Use(s);
    EXPECT_EQ(DailyMissionsSettings::GetReward(CurrencyType::Hard, c.goal, c.worlds), c.amount);
}

// The halves show rounding to even: 4.5 gives 4 and 7.5 gives 8. 1.1f is slightly more than 1.1,
// so 15 * 1.1f taken in double lies just above 16.5 and would round to 17. As a float the product
// is exactly 16.5 and gives 16, so the precision of the calculation matters. The last row is 2 *
// 2.25 * 1.1 = 4.95, rounded to 5.
const RewardCase kRewardCases[] = {
    {"the worked example", 100, 1.5f, 1.2f, GoalType::Large, 3, 324},
    {"a small goal in the first world is the base", 50, 1.5f, 1.2f, GoalType::Small, 1, 50},
    {"4.5 goes down to 4", 3, 1.5f, 1, GoalType::Medium, 1, 4},
    {"7.5 goes up to 8", 5, 1.5f, 1, GoalType::Medium, 1, 8},
    {"16.5 from a float world factor goes to 16", 15, 1, 1.1f, GoalType::Small, 2, 16},
    {"5.5 from a float world factor goes to 6", 5, 1, 1.1f, GoalType::Small, 2, 6},
    {"2.5 goes to 2", 1, 2.5f, 1, GoalType::Medium, 1, 2},
    {"not a half rounds to nearest", 2, 1.5f, 1.1f, GoalType::Large, 2, 5},
};
INSTANTIATE_TEST_SUITE_P(, RewardTest, ::testing::ValuesIn(kRewardCases), CaseName{});

// ---- collection ----

TEST_F(MissionsTest, ACompletedMissionIsPaidOnceAndNothingElseIsPaid) {
    Save({Id::PlayMatches, Id::EatQuogs}, GoalType::Small);
    Manager& missions = Missions();
    // The balance is compared with its starting value, so the test does not depend on what the
    // small game gives the player.
    const int before = Bank().GetStoredAmount(CurrencyType::Soft);
    EXPECT_FALSE(missions.CollectReward(Id::EatQuogs)) << "in progress: nothing to collect";
    EXPECT_FALSE(missions.CollectReward(Id::WinMatches)) << "not current";
    Raise(Match(false, 1, {1}, 0));
    Raise(Match(false, 1, {1}, 0));
    ASSERT_EQ(missions.GetDailyMissionState(Id::PlayMatches), State::Completed);
    // A Small goal in the first world has both multipliers at power zero, which leaves the base of
    // 100.
    EXPECT_EQ(missions.GetDailyMissionReward(Id::PlayMatches), (std::pair{CurrencyType::Soft, 100}));
    int collectedEvents = 0;
    auto listener = KEventManager::EventManager::Instance().AddListener<GameEvents::DailyMissionCollected>(
        [&](const GameEvents::DailyMissionCollected&) { ++collectedEvents; });
    // The second argument multiplies the reward: 100 * 2.5 = 250. The call pays, marks the mission
    // and raises DailyMissionCollected itself.
    EXPECT_TRUE(missions.CollectReward(Id::PlayMatches, 2.5f));
    EXPECT_FALSE(missions.CollectReward(Id::PlayMatches)) << "a second collect from another screen";
    EXPECT_EQ(Bank().GetStoredAmount(CurrencyType::Soft), before + 250);
    EXPECT_EQ(collectedEvents, 1);
    EXPECT_EQ(missions.GetTotalCollectedMissions(), 1);
    EXPECT_EQ(Count("MISSIONS_MISSION_COLLECTED"), 1);
    // The reward and the mark are in the store together, not a frame later.
    EXPECT_EQ(Saved().Find(Id::PlayMatches)->state, State::Collected);
    EXPECT_EQ(engine::Prefs::GetInt(Manager::s_dailyMissionsCollectedKey), 1);
    // The event alone, as a late screen would raise it, marks nothing twice.
    GameEvents::DailyMissionCollected again;
    again.missionId = Id::PlayMatches;
    Raise(again);
    EXPECT_EQ(missions.GetTotalCollectedMissions(), 1);
}

TEST_F(MissionsTest, ARefreshReplacesTheMissionInItsPlaceAndTheResetReplacesEverything) {
    Save({Id::EatQuogs, Id::PlayMatches}, GoalType::Small);
    Manager& missions = Missions();
    GameEvents::DailyMissionRefreshed refreshed;
    refreshed.missionId = Id::EatQuogs;
    Raise(refreshed);
    const auto ids = missions.GetActiveMissions(false);
    ASSERT_EQ(ids.size(), 2u);
    // A kind may appear once in the set, so PlayMatches is ruled out for the new mission. Which
    // other kind comes up is left to the draw.
    EXPECT_NE(ids[0], Id::PlayMatches) << "the new mission takes the first place";
    EXPECT_EQ(ids[1], Id::PlayMatches);
    EXPECT_EQ(missions.GetDailyMissionProgress(ids[0]).first, 0);

    // Gives PlayMatches some progress first, so that the 0 after the reset shows a fresh mission
    // and not one that was carried over.
    Raise(Match(false, 1, {1}, 0));
    GameEvents::TimerFired fired;
    fired.timerId = TimerId::DailyMissionsReset;
    // Raising the timer's event directly triggers the reset without moving the clock to midnight.
    Raise(fired);
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 1) << "one world, no counts: one mission";
    EXPECT_EQ(missions.GetDailyMissionProgress(missions.GetActiveMissions(false)[0]).first, 0);
}

TEST_F(MissionsTest, AResetThatPassedWhileClosedComesAtTheNextUpdate) {
    Save({Id::EatQuogs, Id::PlayMatches}, GoalType::Small, "2024-05-05T12:00:00+02:00");
    Manager& missions = Missions();
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 2) << "the old missions stay until the countdown runs";
    // The saved reset was at 12:00 and the clock says 13:20, so the value is -4800. Callers must
    // expect a negative number until the timers tick.
    EXPECT_LT(missions.GetResetSeconds(), 0);
    TimersManager::Instance()->Tick(0.02f);
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 1);
    EXPECT_GT(missions.GetResetSeconds(), 0);
}

// ---- saving ----

TEST_F(MissionsTest, ChangesReachTheStoreAtMostOnceAFrame) {
    Save({Id::EatQuogs}, GoalType::Large);
    Manager& missions = Missions();
    // Lets any writes left from starting up finish, so that the count taken next is a steady
    // baseline.
    Frame();
    const long writes = missions.documentWrites();
    // The Large goal is 30, so twenty units leave the mission in progress and cause nothing but
    // progress changes.
    for (int i = 0; i < 20; ++i) Raise(GameEvents::QuogEaten{});
    EXPECT_EQ(Saved().Find(Id::EatQuogs)->progress, 0) << "not written per unit";
    EXPECT_EQ(missions.GetDailyMissionProgress(Id::EatQuogs).first, 20) << "but read with the frame's changes";
    Frame();
    EXPECT_EQ(missions.documentWrites(), writes + 1);
    EXPECT_EQ(Saved().Find(Id::EatQuogs)->progress, 20);
    Frame();
    EXPECT_EQ(missions.documentWrites(), writes + 1) << "nothing changed, nothing written";

    // A frame that already wrote a collection leaves later changes to the next frame.
    Save({Id::EatQuogs, Id::PlayMatches}, GoalType::Small);
    // Save has changed the store under a running manager, which takes up the new set. EatQuogs now
    // has the Small goal of 10, so these ten units complete it.
    for (int i = 0; i < 10; ++i) Raise(GameEvents::QuogEaten{});
    const long beforeCollect = missions.documentWrites();
    // Collecting writes at once, and that one write also carries the progress still pending from
    // the ten units.
    ASSERT_TRUE(missions.CollectReward(Id::EatQuogs));
    Raise(Match(false, 1, {1}, 0));
    // The match left a new change, but the collection has used up this frame's write, so this call
    // writes nothing. The change goes out in the next frame, making two writes in all.
    missions.SaveIfChanged();
    EXPECT_EQ(missions.documentWrites(), beforeCollect + 1);
    Frame();
    EXPECT_EQ(missions.documentWrites(), beforeCollect + 2);
    EXPECT_EQ(Saved().Find(Id::PlayMatches)->progress, 1);
}

TEST_F(MissionsTest, ClearingTheSavedDataDropsWhatMemoryHeld) {
    Save({Id::EatQuogs, Id::PlayMatches}, GoalType::Small);
    Manager& missions = Missions();
    Frame();
    for (int i = 0; i < 10; ++i) Raise(GameEvents::QuogEaten{}); // completes EatQuogs, unsaved
    ASSERT_EQ(missions.GetTotalCompletedMissions(), 1);
    engine::Prefs::DeleteAll();
    // The manager must drop its unsaved missions as soon as the store is cleared, before the next
    // frame. Otherwise that frame would write the old progress back into the emptied store.
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 0);
    EXPECT_EQ(missions.GetTotalCompletedMissions(), 0);
    Frame();
    // New missions, none of the old progress.
    ASSERT_TRUE(engine::Prefs::HasKey(Manager::s_dailyMissionsProgressKey));
    EXPECT_EQ(missions.GetTotalAvailableMissions(), 1);
    EXPECT_EQ(missions.GetDailyMissionProgress(missions.GetActiveMissions(false)[0]).first, 0);
    EXPECT_EQ(engine::Prefs::GetInt(Manager::s_dailyMissionsCompletedKey), 0);
}

TEST_F(MissionsTest, SortedMissionsPutCompletedFirstAndCollectedLast) {
    Save({Id::EatQuogs, Id::PlayMatches, Id::WinMatches}, GoalType::Small);
    Manager& missions = Missions();
    // The match also counts for PlayMatches, which stands at 1 of 2 until the second match below.
    Raise(Match(true, 25, {1}, 0)); // WinMatches done (goal 1)
    ASSERT_TRUE(missions.CollectReward(Id::WinMatches));
    Raise(Match(false, 1, {1}, 0)); // PlayMatches done (goal 2)
    // Sorting goes by state: PlayMatches is completed, EatQuogs still in progress and WinMatches
    // collected. Unsorted, the missions keep the order they were saved in.
    EXPECT_EQ(missions.GetActiveMissions(true), (std::vector<Id>{Id::PlayMatches, Id::EatQuogs, Id::WinMatches}));
    EXPECT_EQ(missions.GetActiveMissions(false), (std::vector<Id>{Id::EatQuogs, Id::PlayMatches, Id::WinMatches}));
    // Counts missions waiting to be collected, so PlayMatches is in and the already collected
    // WinMatches is not.
    EXPECT_EQ(missions.CompletedDailyMissionsCount(), 1);
    EXPECT_FALSE(missions.IsEverythingCollected());
}

} // namespace
} // namespace Tarvik::ProgressTests
