/*
 * Drives AnalyticsController and reads back the calls that the analytics client recorded. A table
 * pairs an event with a lambda that triggers it and with the parameters expected, and one
 * parameterised test runs each row; another test compares the table with the declared event names.
 * The remaining tests follow state over several calls: match counters, purchase totals, the last
 * selected world and the event bus subscription. They share singletons and stored preferences, so
 * they lean on the fixture for a fresh controller and an empty call record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "TableCases.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsKeys.h"

namespace Tarvik::AnalyticsTests {
namespace {

using Events = AnalyticsKeys::Events;
using engine::AnalyticsValue;

// Number stands for a 64-bit integer, and Float for whatever is neither text nor integer,
// following the KindName overloads.
enum class Kind { Text, Number, Float };

struct Param {
    const char* name;
    Kind kind;
};

// One row of the table. Rows are initialised by position, so the member order matters; the last
// two members have defaults, and a row may stop after params.
struct EventCase {
    const char* name;
    const char* event;
    // Called with the controller already created. The two launch events are expected from that
    // creation alone, so their rows have empty lambdas.
    std::function<void(AnalyticsController&)> send;
    std::vector<Param> params;
    // Values some parameters must hold.
    std::vector<std::pair<const char*, AnalyticsValue>> values = {};
    // Set for rows whose event takes a price or pack from the verified products. As the last
    // member it can only be given once values is written out too.
    bool needsShop = false;
};

// Names the kind a sent value really holds. The words must match those of the overload below
// exactly, because the test compares the two results as strings. Whatever is neither text nor a
// 64-bit integer falls through to float.
const char* KindName(const AnalyticsValue& value) {
    if (std::holds_alternative<std::string>(value)) return "text";
    if (std::holds_alternative<std::int64_t>(value)) return "integer";
    return "float";
}
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Text: return "text";
    case Kind::Number: return "integer";
    case Kind::Float: return "float";
    }
    return "?";
}

// A won match shared by the table and the counter test. isTutorial is not set here, so a test that
// depends on it sets it on its own copy.
MatchReport SomeReport() {
    MatchReport r;
    r.result = "win";
    r.resultReason = "points";
    r.rank = 0;
    r.points = 120;
    r.spellUsage = "fireball:2";
    r.uniqueSpellsUsed = 1;
    r.spellsUsed = 2;
    r.matchTime = "95.25";
    r.quogsSpawned = 140;
    r.quogsDestroyed = 33;
    r.opponentsDefeated = 2;
    r.opponentsEngaged = 3;
    r.grassConsumed = "12.50";
    r.quogRaceId = QuogRaceID::Blob;
    r.mapId = "arena_3";
    r.respawnId = "Spot 2";
    r.quogLevel = 1;
    r.playerMMR = 1020;
    r.availableSpellsAmount = 3;
    r.enemiesAverageMMR = 990;
    r.enemiesJSONInfo = R"([{"quog_id":"Ghost","mmr":"990","AI_type":"AI_mixed","score":"10"}])";
    r.fpsTrack = "60,59.5";
    r.quogTrack = "2,10,30";
    // Comes out as avg_fps. 59.75 is exact in binary, so widening it from float to double loses
    // nothing and the table can compare with plain equality.
    r.trackedAvg = 59.75f;
    r.minFps = 59.5f;
    return r;
}

// The leading true gives the offer_type timed_offer; the popup row passes false and expects
// progression_offer. The pack id must be one that StartShop verifies, since the expected
// offer_price of 4.99 belongs to it.
const AnalyticsOffer kTimedOffer{true, "Blob", "offer_pack"};
// Gives reward_type hard in lower case and games_played 4. The mission added event leaves the
// games out, so its row has three parameters against four for completed and collected.
const AnalyticsMission kMission{DailyMissionId::WinMatches, CurrencyType::Hard, "Medium", 4};
const AnalyticsAnchor kAnchor{100, 0.99f, 550, 4.99f, 1200, 9.99f};

// Shorthands for the parameter lists. The letter fixes the kind, and the kind can differ for one
// name: currency gained sends value as the text 50, currency spent as the integer 50.
constexpr Param T(const char* name) { return {name, Kind::Text}; }
constexpr Param N(const char* name) { return {name, Kind::Number}; }
constexpr Param F(const char* name) { return {name, Kind::Float}; }

// Every event that is sent, with its parameters in their order and kinds. The two continue
// popup events are declared and never sent.
const EventCase kEventCases[] = {
    {"first launch", Events::LaunchFirstTime, [](AnalyticsController&) {}, {}},
    {"session started", Events::LaunchSessionStarted, [](AnalyticsController&) {}, {}},
    {"session completed", Events::LaunchSessionCompleted, [](AnalyticsController& a) { a.EndSession(); },
     {N("session_time")}},
    {"tutorial step started", Events::TutorialStepStarted, [](AnalyticsController& a) { a.OnTutorialStepStarted("TutorialStep4"); },
     {T("step"), T("stage")}, {{"step", std::string("TutorialStep4")}, {"stage", std::string("core_gameplay")}}},
    {"tutorial step completed", Events::TutorialStepCompleted,
     [](AnalyticsController& a) { a.OnTutorialStepFinished("TutorialStep5"); }, {T("step"), T("stage")},
     {{"step", std::string("TutorialStep5")}}},
    {"match started", Events::GameMatchStarted,
     [](AnalyticsController& a) { a.OnMatchStarted(QuogRaceID::Blob, "arena_3", "Spot 2", 1, 1020); },
     {T("quog_id"), T("map_id"), T("respawn_id"), N("quog_level"), N("player_mmr"), T("world_id")},
     {{"quog_id", std::string("Blob")}, {"player_mmr", std::int64_t{1020}}, {"world_id", std::string("TutorialWorld")}}},
    {"match completed", Events::GameMatchCompleted, [](AnalyticsController& a) { a.OnMatchFinished(SomeReport()); },
     {T("result"), T("result_reason"), N("rank"), N("points"), T("spells_usage"), N("unique_spells_used"),
      N("spells_used"), T("match_time"), N("quogs_spawned"), N("quogs_destroyed"), N("opponents_defeated"),
      N("opponents_engaged"), T("grass_consumed"), T("quog_id"), T("map_id"), T("respawn_id"), N("quog_level"),
      N("player_mmr"), N("spells_available"), N("avg_AI_mmr"), T("opponents_info"), T("world_id"), F("avg_fps"),
      T("fps"), T("total_quogs"), F("min_fps"), N("spent_energy")},
     {{"match_time", std::string("95.25")}, {"quog_id", std::string("Blob")}, {"spent_energy", std::int64_t{1}},
      {"avg_fps", double{59.75f}}}},
    {"world unlocked", Events::GameWorldUnlocked, [](AnalyticsController& a) { a.OnWorldCompleted(WorldID::TutorialWorld); },
     {T("world_id"), N("games_took")}, {{"world_id", std::string("LevelOne")}}},
    {"world selected", Events::GameWorldSelected, [](AnalyticsController& a) { a.OnWorldSelected(WorldID::LevelTwo); },
     {T("world_id")}, {{"world_id", std::string("LevelTwo")}}},
    {"quog unlocked", Events::QuogsQuogUnlocked, [](AnalyticsController& a) { a.OnQuogUnlocked(QuogRaceID::Ghost); },
     {T("quog_id"), T("rarity")}, {{"rarity", std::string("Epic")}}},
    {"quog selected", Events::QuogsQuogSelected, [](AnalyticsController& a) { a.OnQuogSelected(QuogRaceID::Origin); },
     {T("quog_id")}},
    {"quog upgraded", Events::QuogsQuogUpgraded, [](AnalyticsController& a) { a.OnQuogUpgraded(QuogRaceID::Origin); },
     {T("quog_id"), N("level"), N("max_level")}, {{"level", std::int64_t{0}}, {"max_level", std::int64_t{2}}}},
    {"currency gained", Events::CurrencyCurrencyGained,
     [](AnalyticsController& a) { a.OnCurrencyGained(CurrencyType::Soft, 50, "battle_reward", "free"); },
     {T("currency_type"), T("value"), T("reason"), T("type")},
     {{"currency_type", std::string("soft")}, {"value", std::string("50")}}},
    {"currency spent", Events::CurrencyCurrencySpent,
     [](AnalyticsController& a) { a.OnCurrencyPurchaseSucceded(CurrencyType::Hard, "energy_refill", 50, "free"); },
     {T("currency_type"), T("reason"), N("value"), T("type")}, {{"value", std::int64_t{50}}}},
    {"currency lacked", Events::CurrencyCurrencyLack,
     [](AnalyticsController& a) { a.OnCurrencyPurchaseLacked(CurrencyType::QuogPoints, "upgrade_quog"); },
     {T("currency_type"), T("reason")}, {{"currency_type", std::string("quog_points")}}},
    {"quogs screen", Events::QuogsScreenShown, [](AnalyticsController& a) { a.OnQuogsScreenShown(); }, {}},
    {"quog info", Events::QuogInfoScreenShown, [](AnalyticsController& a) { a.OnQuogsInfoPopupShown(QuogRaceID::Ghost); },
     {T("quog_id")}},
    {"stage screen", Events::StageScreenShown, [](AnalyticsController& a) { a.OnStageScreenShown(); }, {}},
    {"rate me shown", Events::RateMePopupShown, [](AnalyticsController& a) { a.OnRateMePopupShown(); }, {}},
    {"rate me pressed", Events::RateMePopupPressed, [](AnalyticsController& a) { a.OnRateMePopupPressed(false); },
     {T("result")}, {{"result", std::string("close")}}},
    {"offer available", Events::OffersOfferAvailable, [](AnalyticsController& a) { a.OnOfferAvailable(kTimedOffer); },
     {T("offer_type"), T("offer_content_id"), T("offer_id"), T("offer_price")},
     {{"offer_type", std::string("timed_offer")}, {"offer_price", std::string("4.99")}}, true},
    {"offer popup shown", Events::OfferPopupShown,
     [](AnalyticsController& a) { a.OnOfferPopupShown({false, "Epic", "offer_pack"}); },
     {T("offer_type"), T("offer_content_id"), T("offer_id"), T("offer_price")},
     {{"offer_type", std::string("progression_offer")}, {"offer_content_id", std::string("Epic")}}, true},
    {"offer popup pressed", Events::OfferPopupPressed, [](AnalyticsController& a) { a.OnOfferPopupPressed(kTimedOffer, true); },
     {T("offer_type"), T("offer_content_id"), T("offer_id"), T("offer_price"), T("result")},
     {{"result", std::string("purchase")}}, true},
    {"shop shown", Events::ShopScreenShown,
     [](AnalyticsController& a) { a.OnShopOpened(Events::ShopOpenedFromCurrencyPlate, ShopTabId::QuogGacha); },
     {T("from"), T("tab")}, {{"from", std::string("CURRENCY_PLATE")}, {"tab", std::string("QuogGacha")}}},
    {"purchase started", Events::ShopPurchaseStarted,
     [](AnalyticsController& a) { a.OnPurchaseStarted("offer_pack", "offer_popup", "Blob"); },
     {T("price"), T("pack"), T("from"), T("offer_content")}, {{"price", std::string("4.99")}}, true},
    {"purchase added", Events::ShopPurchaseAdded,
     [](AnalyticsController& a) { a.OnPurchaseAdded("coins.small", "receipt", "shop_item", "Ghost"); },
     {T("price"), T("pack"), T("from"), T("offer_content")}, {{"pack", std::string("soft_pack")}}, true},
    {"purchase restored", Events::ShopPurchaseRestored, [](AnalyticsController& a) { a.OnRestoredPurchase(); }, {}},
    {"missions screen", Events::MissionsScreenShown, [](AnalyticsController& a) { a.OnDailyMissionPopupShown(); }, {}},
    {"mission added", Events::MissionsMissionAdded, [](AnalyticsController& a) { a.OnMissionAdded(kMission); },
     {T("mission_type"), T("reward_type"), T("scale")},
     {{"mission_type", std::string("WinMatches")}, {"reward_type", std::string("hard")}}},
    {"mission completed", Events::MissionsMissionCompleted, [](AnalyticsController& a) { a.OnMissionCompleted(kMission); },
     {T("mission_type"), T("reward_type"), T("scale"), N("games_played")}, {{"games_played", std::int64_t{4}}}},
    {"mission collected", Events::MissionsMissionCollected, [](AnalyticsController& a) { a.OnMissionCollected(kMission); },
     {T("mission_type"), T("reward_type"), T("scale"), N("games_played")}},
    {"remote config", Events::RemoteConfigReceived, [](AnalyticsController& a) { a.OnRemoteConfigReceived("success", "Remote"); },
     {T("result"), T("origin")}},
    {"instant buy shown", Events::InstantBuyPopupShown, [](AnalyticsController& a) { a.OnInstantBuyPopupShown(kAnchor, 70); },
     {T("currency_needed"), N("left_currency"), F("left_price"), N("middle_currency"), F("middle_price"),
      N("right_currency"), F("right_price")},
     {{"currency_needed", std::string("70")}, {"middle_currency", std::int64_t{550}}}},
    {"instant buy pressed", Events::InstantBuyPopupPressed,
     [](AnalyticsController& a) { a.OnInstantBuyPopupPressed(kAnchor, 70, "middle"); },
     {T("currency_needed"), N("left_currency"), F("left_price"), N("middle_currency"), F("middle_price"),
      N("right_currency"), F("right_price"), T("result")}},
    {"ad watched", Events::AdsAdWatched, [](AnalyticsController& a) { a.OnAdsWatched(AdsPlacement::Energy); },
     {T("placement")}, {{"placement", std::string("Energy")}}},
    {"ad started", Events::AdsAdStarted, [](AnalyticsController& a) { a.OnAdsStarted(AdsPlacement::MainScreen); },
     {T("placement")}},
    {"ad failed", Events::AdsAdFailed,
     [](AnalyticsController& a) { a.OnAdsFailed(AdsPlacement::ResultScreen, "Video is unavailable"); },
     {T("placement"), T("fail_reason")}},
    {"ad offered", Events::AdsAdOffered, [](AnalyticsController& a) { a.OnAdsOffered(AdsPlacement::AdsResultPopup); },
     {T("placement")}, {{"placement", std::string("AdsResultPopup")}}},
    {"piggy shown", Events::PiggyScreenShown, [](AnalyticsController& a) { a.OnPiggyShown(2, "shop"); },
     {N("tier"), T("from")}},
    {"piggy available", Events::PiggyPiggyAvailable, [](AnalyticsController& a) { a.OnPiggyAvailable(3); }, {N("tier")}},
    {"piggy purchased", Events::PiggyPiggyPurchased,
     [](AnalyticsController& a) { a.OnPiggyPurchased({2, 500, 40, 3600}, "pb_popup"); },
     {N("tier"), N("qp"), N("missed_qp"), N("timer_value"), T("from")}, {{"timer_value", std::int64_t{3600}}}},
    {"energy popup shown", Events::EnergyPopupShown, [](AnalyticsController& a) { a.OnEnergyPopupShown(); },
     {N("ads_energy"), N("refill_energy"), N("refill_price"), T("refill_currency")},
     {{"refill_price", std::int64_t{3}}, {"refill_currency", std::string("Hard")}}},
    {"energy popup pressed", Events::EnergyPopupPressed, [](AnalyticsController& a) { a.OnEnergyPopupPressed("refill"); },
     {N("ads_energy"), N("refill_energy"), N("refill_price"), T("refill_currency"), T("result")}},
};

class EventTableTest : public Tests::TableTest<AnalyticsTest, EventCase> {};

// Checks the last event of the row's name, since other events, such as those sent when the
// controller is created, may come before it in the record.
TEST_P(EventTableTest, SendsItsParametersInOrderWithTheirKinds) {
    const EventCase& c = GetParam();
    if (c.needsShop) {
        StartShop();
        // An ASSERT inside StartShop leaves only that helper, so the test has to stop itself here;
        // otherwise it would go on without verified products and report misleading mismatches.
        if (HasFatalFailure()) return;
    }
    c.send(Analytics());
    // Kept as a local copy because Find below returns a pointer into its params. If the event was
    // not sent, this is an empty Call and the failure is already recorded.
    const Call event = LastEvent(c.event);
    // Has to be fatal: the loop indexes the sent parameters up to the expected count and would
    // read past the end of a shorter list.
    ASSERT_EQ(event.params.size(), c.params.size()) << c.event;
    for (size_t i = 0; i < c.params.size(); ++i) {
        EXPECT_EQ(event.params[i].first, c.params[i].name) << c.event << " parameter " << i;
        EXPECT_STREQ(KindName(event.params[i].second), KindName(c.params[i].kind)) << c.event << " " << c.params[i].name;
    }
    for (const auto& [name, value] : c.values) {
        const AnalyticsValue* sent = Find(event.params, name);
        ASSERT_NE(sent, nullptr) << name;
        // Variant equality compares the held type as well as the value, so the integer 50 does not
        // equal the text 50.
        EXPECT_EQ(*sent, value) << c.event << " " << name;
    }
    // Every event goes out with the whole property set rebuilt just before it.
    const auto& calls = Client().calls();
    // Walks the whole record, so events sent on the controller's creation are checked too. For an
    // event at index 5, index 4 has to set the properties and index 3 to clear them.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind != engine::AnalyticsClient::CallKind::LogEvent) continue;
        // The index is unsigned, so i - 2 would wrap round to a huge number for an event among the
        // first two calls.
        ASSERT_GE(i, 2u);
        EXPECT_EQ(calls[i - 1].kind, engine::AnalyticsClient::CallKind::SetUserProperties) << calls[i].name;
        EXPECT_EQ(calls[i - 2].kind, engine::AnalyticsClient::CallKind::ClearUserProperties) << calls[i].name;
    }
}

// The empty first argument gives the suite no prefix. Each row becomes a test of its own, with
// SetUp and TearDown around it, so no row sees another's events.
INSTANTIATE_TEST_SUITE_P(, EventTableTest, ::testing::ValuesIn(kEventCases), Tests::CaseName{});

// Catches an event declared without a row in the table, and also a row added for one of the two
// that must stay unsent. The 43 rows name different events, and with those two they make the 45
// declared.
TEST_F(AnalyticsTest, TheTableCoversEveryEventButTheTwoNeverSent) {
    std::set<std::string> covered;
    for (const EventCase& c : kEventCases) covered.insert(c.event);
    std::set<std::string> declared(Events::All.begin(), Events::All.end());
    // A set drops duplicates, so two constants in All with the same text would lower this count.
    // The number has to be raised by hand with each new event.
    EXPECT_EQ(declared.size(), 45u) << "event names are distinct";
    for (const std::string& name : declared) {
        const bool neverSent = name == Events::ContinuePopupShown || name == Events::ContinuePopupPressed;
        EXPECT_EQ(covered.count(name), neverSent ? 0u : 1u) << name;
    }
}

// [SECTION] counters and skipped reports

TEST_F(AnalyticsTest, MatchCountersSkipTutorialMatchesButTheReportStillGoesOut) {
    // Three matches in turn: a tutorial win that must leave both counters at 0, then an ordinary
    // win and an ordinary loss, which give 2 played and 1 won.
    MatchReport report = SomeReport();
    report.isTutorial = true;
    // OnMatchPlayed gets the tutorial flag as an argument, while OnMatchFinished finds it in the
    // report, so a tutorial match needs both set.
    Analytics().OnMatchPlayed(true);
    Analytics().OnMatchFinished(report);
    EXPECT_EQ(engine::Prefs::GetInt("matches_played"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("matches_won"), 0);
    EXPECT_EQ(Get<std::string>(LastEvent(Events::GameMatchCompleted).params, "result"), "win");

    report.isTutorial = false;
    Analytics().OnMatchPlayed(false);
    Analytics().OnMatchFinished(report);
    report.result = "lose";
    Analytics().OnMatchPlayed(false);
    Analytics().OnMatchFinished(report);
    EXPECT_EQ(engine::Prefs::GetInt("matches_played"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("matches_won"), 1);
    // The counters are in the properties of the next event.
    Analytics().OnStageScreenShown();
    EXPECT_EQ(Get<std::int64_t>(Client().userProperties(), "matches_played"), 2);
}

TEST_F(AnalyticsTest, APurchaseAddedCountsMoneyAndLogsRevenueAndAnUnknownOneNothing) {
    StartShop();
    Analytics().OnPurchaseAdded("coins.small", "receipt", "shop_item", "");
    Analytics().OnPurchaseAdded("coins.small", "receipt", "shop_item", "");
    // Taken after the two good purchases and counting calls of every kind, so the unknown id must
    // not even rebuild the user properties.
    const size_t before = Client().calls().size();
    Analytics().OnPurchaseAdded("no.such.product", "receipt", "shop_item", "");
    EXPECT_EQ(Client().calls().size(), before) << "an unknown store id reports nothing";

    EXPECT_EQ(engine::Prefs::GetInt("number_of_purchases"), 2);
    // Two purchases at 0.99 make 1.98; the tolerance allows for rounding in the stored float sum.
    EXPECT_NEAR(engine::Prefs::GetFloat("money_spent"), 1.98f, 1e-4f);
    // The table's purchase added row names Ghost as content and expects offer_content as the
    // fourth parameter; here the parameter must be left out altogether.
    EXPECT_EQ(Find(LastEvent(Events::ShopPurchaseAdded).params, "offer_content"), nullptr) << "no content, no parameter";
    int revenues = 0;
    // Revenue is a separate kind of call beside the event, and it carries the store id, not the
    // pack id soft_pack. One call of quantity 1 is expected for each purchase, hence 2.
    for (const Call& call : Client().calls())
        if (call.kind == engine::AnalyticsClient::CallKind::LogRevenue) {
            ++revenues;
            EXPECT_EQ(call.name, "coins.small");
            EXPECT_EQ(call.quantity, 1);
            EXPECT_NEAR(call.price, 0.99, 1e-6);
        }
    EXPECT_EQ(revenues, 2);
}

TEST_F(AnalyticsTest, WithoutAVerifiedListOffersSendNoPriceAndPurchasesNothing) {
    // Has to exist before the offer is reported, or the warning would not be captured. StartShop
    // is not called here, so there is no verified list.
    engine::LogCapture log;
    Analytics().OnOfferAvailable(kTimedOffer);
    // The offer event still goes out, with dashes where the price would be, whereas the purchase
    // event below is held back entirely.
    EXPECT_EQ(Get<std::string>(LastEvent(Events::OffersOfferAvailable).params, "offer_price"), "-.--");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "KModules.ShopCore.ShopModule.verifiedProductList is null"));
    Analytics().OnPurchaseStarted("offer_pack", "offer_popup", "Blob");
    // Searches the names directly, because LastEvent would fail the test for an event that is
    // rightly absent.
    for (const std::string& name : EventNames()) EXPECT_NE(name, Events::ShopPurchaseStarted);
}

TEST_F(AnalyticsTest, TheLastWorldUnlocksNothingAndAStartedMatchReportsANewWorldOnce) {
    // Completing a world reports the next one as unlocked: in the table TutorialWorld gives
    // LevelOne. LevelTwo has none after it, so no event may appear.
    Analytics().OnWorldCompleted(WorldID::LevelTwo);
    for (const std::string& name : EventNames()) EXPECT_NE(name, Events::GameWorldUnlocked);

    // Changes the selection without calling OnWorldSelected, so the next match start has to notice
    // it. The second start finds the same world and must send only its own event.
    MetagameInfo::Instance()->SetSelectedWorldIndex(1);
    Analytics().OnMatchStarted(QuogRaceID::Origin, "a", "s", 0, 1000);
    Analytics().OnMatchStarted(QuogRaceID::Origin, "a", "s", 0, 1000);
    int selected = 0;
    std::vector<std::string> names = EventNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == Events::GameWorldSelected) {
            ++selected;
            ASSERT_LT(i + 1, names.size());
            EXPECT_EQ(names[i + 1], Events::GameMatchStarted) << "the selection goes first";
        }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Get<std::string>(LastEvent(Events::GameWorldSelected).params, "world_id"), "LevelOne");
    EXPECT_EQ(MetagameInfo::Instance()->LastSelectedWorldIndex(), 1);
}

// Publishes the unlock on the shared event bus instead of calling the controller, so the test
// passes only if the controller has subscribed itself.
void RaiseUnlocked(QuogRaceID race) {
    GameEvents::QuogUnlocked unlocked;
    unlocked.quogRaceId = race;
    KEventManager::EventManager::Instance().Raise(unlocked);
}

TEST_F(AnalyticsTest, AnUnlockedQuogOnTheBusIsCountedAndReportedOnce) {
    // Called for its side effect: a controller has to exist and be listening before the event is
    // raised, or the unlock goes unheard.
    Analytics();
    RaiseUnlocked(QuogRaceID::Blob);
    EXPECT_EQ(engine::Prefs::GetInt("quogs_unlocked"), 1);
    EXPECT_EQ(Get<std::string>(LastEvent(Events::QuogsQuogUnlocked).params, "quog_id"), "Blob");

    // A new controller listens in place of the old one, never beside it.
    AnalyticsController::Reset();
    // The stored count outlives the controller, so the second unlock takes it from 1 to 2. If the
    // old subscription were still active, the same event would be counted twice and give 3.
    Analytics();
    RaiseUnlocked(QuogRaceID::Ghost);
    EXPECT_EQ(engine::Prefs::GetInt("quogs_unlocked"), 2);
}

} // namespace
} // namespace Tarvik::AnalyticsTests
